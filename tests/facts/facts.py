#!/usr/bin/python3
"""The control table and the worked example as the build wrote them
(test_facts.json, named by TREMVIK_FACTS), for the Python checks, and for
the shell checks on the command line:

    facts.py value overflow.title   one value, by its path in the JSON
    facts.py typed                  the worked example's texts, in typing order
    facts.py cycle                  each control in Tab order with what it shows
                                    after the worked example ("-" for a button)
"""

import json
import os
import sys


def load(path=None):
    path = path or os.environ.get("TREMVIK_FACTS")
    if not path:
        raise RuntimeError("TREMVIK_FACTS names the facts the build wrote (test_facts.json)")
    with open(path, encoding="utf-8") as facts:
        return json.load(facts)


def control(facts, name):
    return next(c for c in facts["controls"] if c["name"] == name)


def spoken_name(facts, name):
    """What a screen reader calls a control: a box's name, a button's caption."""
    c = control(facts, name)
    return c["accessibleName"] or c["text"]


def value(facts, dotted):
    for part in dotted.split("."):
        facts = facts[int(part)] if isinstance(facts, list) else facts[part]
    return facts


def main(argv):
    facts = load()
    if len(argv) == 3 and argv[1] == "value":
        print(value(facts, argv[2]))
    elif len(argv) == 2 and argv[1] == "typed":
        print("\n".join(t["text"] for t in facts["example"]["typed"]))
    elif len(argv) == 2 and argv[1] == "cycle":
        shown = facts["example"]["shown"]
        print("\n".join("%s %s" % (name, shown.get(name, "-")) for name in facts["tabOrder"]))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
