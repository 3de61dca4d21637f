#!/usr/bin/env python3
"""Drives the test seat of a headless weston (weston_seat.c) through its
control socket, as a person at its keyboard and mouse would.

  weston_seat.py SOCKET keys WORD...   each WORD a key, a chord (ctrl+c,
                                       super+shift+m) or text:1e400
  weston_seat.py SOCKET click X Y [N]  the left button at X, Y, N times
  weston_seat.py SOCKET views|display  the module's answer, as it gives it

Keys are Linux input codes on a US layout, the keymap weston starts with
when it reads no configuration."""

import socket
import sys
import time

NAMED = {
    "esc": 1, "minus": 12, "backspace": 14, "tab": 15, "return": 28, "ctrl": 29,
    "shift": 42, "period": 52, "space": 57, "super": 125, "alt": 56,
}
ROWS = {"1234567890": 2, "qwertyuiop": 16, "asdfghjkl": 30, "zxcvbnm": 44}
CHARS = {".": "period", "-": "minus", " ": "space"}


def code(name):
    name = name.lower()
    if name in NAMED:
        return NAMED[name]
    for row, first in ROWS.items():
        if len(name) == 1 and name in row:
            return first + row.index(name)
    raise SystemExit(f"weston_seat.py: no key {name!r}")


def ask(path, command):
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as connection:
        connection.connect(path)
        connection.sendall(command.encode() + b"\n")
        answer = b""
        while chunk := connection.recv(65536):
            answer += chunk
    lines = answer.decode(errors="replace").splitlines()
    if not lines or lines[-1] != "ok":
        raise SystemExit(f"weston_seat.py: {command!r} answered {lines!r}")
    return lines[:-1]


def chord(path, names):
    codes = [code(name) for name in names]
    for key in codes:
        ask(path, f"key {key} 1")
        time.sleep(0.02)
    for key in reversed(codes):
        ask(path, f"key {key} 0")
        time.sleep(0.02)


def main():
    path, action, *words = sys.argv[1:]
    if action == "keys":
        for word in words:
            if word.startswith("text:"):
                for char in word[5:]:
                    chord(path, [CHARS.get(char, char)])
            else:
                chord(path, word.split("+"))
    elif action == "click":
        x, y = int(words[0]), int(words[1])
        ask(path, f"move {x} {y}")
        time.sleep(0.05)
        for _ in range(int(words[2]) if len(words) > 2 else 1):
            ask(path, "button 272 1")
            ask(path, "button 272 0")
            time.sleep(0.05)
    else:
        print("\n".join(ask(path, action)))


if __name__ == "__main__":
    main()
