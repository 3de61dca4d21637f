// Writes the page of the browser face from the control table: index.html
// (every control with its id, text, tab order, accessible name and
// description, the overflow dialog), tremvik.css (the window's own layout,
// the table's twips at 96 dpi as CSS pixels, and a phone layout of the same
// controls) and manifest.webmanifest (names and the window's colours).
//
//   page_generator SITE_FOLDER

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/timber_sheet.h"
#include "window/control_table.h"
#include "window/result_box_editing.h"
#include "window/scheme.h"
#include "window/twips.h"
#include "window/web/phone_layout.h"
#include "window/window_look.h"

namespace tremvik::web {

namespace {

// The page's own text after Exit, where the browser keeps the page open.
constexpr std::string_view restart_button = "重新开始";

// What the page says, in the page, when the calculator cannot start (a
// browser that refuses the module under the page's policy, a download cut
// off, no memory for it) or stops, and where scripts do not run at all.
constexpr std::string_view start_failed_message =
    "Tremvik 未能在这个浏览器中启动，现在不能计算。已输入的数字仍在框中。请按“重新载入”再试；"
    "如果仍然不行，请把浏览器更新到最新版本，或换用其他浏览器。";
constexpr std::string_view reload_button = "重新载入";
constexpr std::string_view no_script_message =
    "Tremvik 要用 JavaScript 计算。请允许本页运行 JavaScript，然后重新载入。";

// The page's title, and the installed app's name: a browser's tab, history
// and home screen say what the program is for beside its name, which alone
// tells a Chinese user nothing. The launcher's name is kept short enough for
// a line under an icon.
const std::string page_title = std::string(program_name) + " 锯材材积计算";
const std::string app_short_name = std::string(program_name) + " 材积";
// What a search engine or a shared link shows of the page.
constexpr std::string_view page_description = "锯材材积和金额计算：输入两种规格锯材的长、宽、厚和件"
                                              "数以及单价，即得各自的材积、材积合计和金额。";

// Goes through the text once, so the ampersands it adds are not escaped again. The bytes of a
// Chinese character are all above 127 in UTF-8 and pass through whole. The single quote stays as
// it is, so an attribute that takes this text must stand in double quotes.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
    }
  }
  return out;
}

// The buffer fits exactly: a hash sign, two digits for each of the three channels and the closing
// null make 8. A channel must therefore stay within 0 to 255; red 10, green 0, blue 255 gives
// #0a00ff.
std::string css_colour(Rgb colour) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return hex;
}

std::string px(int twips) {
  return std::to_string(twips_to_pixels(twips)) + "px";
}

// A phone has no Song face: the family list goes from the window's Song
// faces to the Chinese faces phones and Linux desktops carry, so Chinese
// text always shows, in a Song face where the device has one.
std::string font_families() {
  std::string families;
  for (const std::string_view family : song_families) {
    families += "\"" + std::string(family) + "\", ";
  }
  return families + "\"Source Han Serif SC\", \"Noto Sans CJK SC\", \"PingFang SC\", "
                    "\"Microsoft YaHei\", \"WenQuanYi Zen Hei\", serif";
}

// The window's heading, which names it.
std::string heading_name() {
  return std::string(std::find_if(control_table.begin(), control_table.end(), [](const Control &c) {
                       return c.heading;
                     })->name);
}

// A control's description is its own attribute, not another element's text:
// Chromium tells a screen reader of a change to the attribute at once, but
// of a change to a hidden element's text only once something else makes it
// look at the control again.
std::string description_attribute(std::string_view description) {
  return description.empty() ? std::string() : " aria-description=\"" + escaped(description) + "\"";
}

// Boxes of factors take what the user types; the result boxes too, so that
// the same keyboard comes up in every box.
std::string box_element(std::size_t row, const Control &control, std::string_view initial) {
  std::string html = "<input id=\"" + std::string(control.name) + "\" data-row=\"" +
                     std::to_string(row) +
                     // The boxes that Calculate fills, which it brings into sight.
                     (result_decimals(*control.field) ? "\" data-result=\"" : "") +
                     "\" type=\"text\" inputmode=\"decimal\" enterkeyhint=\"go\" "
                     "autocomplete=\"off\" autocorrect=\"off\" autocapitalize=\"off\" "
                     "spellcheck=\"false\" lang=\"zh-CN\" aria-label=\"" +
                     escaped(control.accessible_name) + "\"" +
                     description_attribute(control.accessible_description) + " value=\"" +
                     escaped(initial) + "\">";
  return html;
}

std::string button_element(std::size_t row, const Control &control) {
  std::string html = "<button id=\"" + std::string(control.name) + "\" data-row=\"" +
                     std::to_string(row) + "\" type=\"button\"";
  if (control.default_button) {
    html += " data-default";
  }
  html += ">" + escaped(control.text) + "</button>";
  return html;
}

std::string plain_label_element(const Control &control, std::string_view hidden) {
  const std::string id = " id=\"" + std::string(control.name) + "\"" + std::string(hidden);
  if (control.captions) {
    return "<label" + id + " for=\"" + std::string(control_table[row_of(*control.captions)].name) +
           "\">" + escaped(control.text) + "</label>";
  }
  return "<div" + id + " class=\"label\">" + escaped(control.text) + "</div>";
}

// A label with words of its own for a reader shows its text to the eye
// only; the words follow it, where a reader going through the page meets
// them, drawn nowhere.
std::string label_element(const Control &control) {
  if (control.heading) {
    return "<h1 id=\"" + std::string(control.name) + "\">" + escaped(control.text) + "</h1>";
  }
  if (control.accessible_name.empty()) {
    return plain_label_element(control, {});
  }
  return plain_label_element(control, " aria-hidden=\"true\"") + "<span class=\"spoken\">" +
         escaped(control.accessible_name) + "</span>";
}

// Above the form, empty until the start fails: then the alert, there all
// along, is filled, so a screen reader speaks it, and the reload button shows.
std::string start_failed_html() {
  return "<div id=\"start-failed\"><p id=\"start-failed-message\" role=\"alert\" "
         "data-message=\"" +
         escaped(start_failed_message) + "\"></p><button id=\"reload\" type=\"button\">" +
         escaped(reload_button) + "</button></div>\n";
}

// How far apart two controls' rectangles are, in twips: 0 where they touch.
int gap(const Control &a, const Control &b) {
  const int across = std::max({0, b.left - (a.left + a.width), a.left - (b.left + b.width)});
  const int down = std::max({0, b.top - (a.top + a.height), a.top - (b.top + b.height)});
  return across + down;
}

// The order of the page's elements. The controls that take the focus stand
// in the Tab order, so that the browser's own Tab follows the table with no
// tabindex; each label stands beside the control it belongs to, where a
// reader going through the page meets it: the heading first, a caption
// before its box, any other label next to the nearest control, before it
// when it is on its left (a line's number), after it otherwise (a unit, the
// usage text beside the buttons).
std::vector<std::size_t> document_order() {
  std::vector<std::size_t> order;
  std::vector<std::vector<std::size_t>> before(tab_order.size());
  std::vector<std::vector<std::size_t>> after(tab_order.size());
  const auto position_of = [](std::size_t row) {
    return static_cast<std::size_t>(std::find(tab_order.begin(), tab_order.end(), row) -
                                    tab_order.begin());
  };
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    const Control &label = control_table[row];
    if (takes_focus(label)) {
      continue;
    }
    if (label.heading) {
      order.push_back(row);
      continue;
    }
    std::size_t nearest = 0;
    if (label.captions) {
      nearest = position_of(row_of(*label.captions));
    } else {
      for (std::size_t at = 1; at < tab_order.size(); ++at) {
        if (gap(label, control_table[tab_order[at]]) <
            gap(label, control_table[tab_order[nearest]])) {
          nearest = at;
        }
      }
    }
    const bool leads = label.captions || label.left < control_table[tab_order[nearest]].left;
    (leads ? before : after)[nearest].push_back(row);
  }
  for (std::size_t at = 0; at < tab_order.size(); ++at) {
    order.insert(order.end(), before[at].begin(), before[at].end());
    order.push_back(tab_order[at]);
    order.insert(order.end(), after[at].begin(), after[at].end());
  }
  return order;
}

// The overflow message, a sentence a line, each clause kept whole: where the
// dialog is narrower than a sentence (on a phone, at a text size it does not
// zoom into), the sentence wraps only after a full-width comma, colon or full
// stop, never inside a clause.
std::string message_html(std::string_view message) {
  constexpr std::array<std::string_view, 4> clause_ends{"，", "：", "；", "。"};
  std::string html = "<span class=\"sentence\">";
  std::string clause;
  const auto end_clause = [&] {
    if (!clause.empty()) {
      html += "<span>" + escaped(clause) + "</span>";
      clause.clear();
    }
  };
  for (std::size_t at = 0; at < message.size();) {
    if (message[at] == '\n') {
      end_clause();
      html += "</span><span class=\"sentence\">";
      ++at;
      continue;
    }
    const auto end =
        std::find_if(clause_ends.begin(), clause_ends.end(),
                     [&](std::string_view mark) { return message.substr(at).starts_with(mark); });
    if (end != clause_ends.end()) {
      clause += *end;
      at += end->size();
      end_clause();
      continue;
    }
    clause += message[at++];
  }
  end_clause();
  return html + "</span>";
}

std::string page_html() {
  const TimberSheet sheet;
  std::string html =
      R"(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta http-equiv="Content-Security-Policy" content="default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; object-src 'none'; base-uri 'none'; form-action 'none'">
<meta name="description" content=")" +
      escaped(page_description) + R"(">
<meta name="color-scheme" content="light">
<meta name="theme-color" content=")" +
      css_colour(window_colour) + R"(">
<title>)" +
      escaped(page_title) +
      R"(</title>
<link rel="manifest" href="manifest.webmanifest">
<link rel="icon" href="icons/tremvik-192.png" sizes="192x192">
<link rel="apple-touch-icon" href="icons/tremvik-192.png">
<link rel="stylesheet" href="tremvik.css">
<link rel="preload" href="tremvik-form.wasm" as="fetch" type="application/wasm" crossorigin>
<script src="startup.js" defer></script>
<script src="session.js" defer></script>
<script src="tremvik-form.js" defer></script>
<script src="results_in_sight.js" defer></script>
<script src="face.js" defer></script>
<script src="releases.js" defer></script>
</head>
<body>
<noscript><p class="notice">)" +
      escaped(no_script_message) + R"(</p></noscript>
)" + start_failed_html() +
      R"(<div id="form2" role="dialog" aria-labelledby=")" + heading_name() +
      R"(" aria-describedby="usage-spoken")";
  html += " data-key-backspace=\"" + std::to_string(static_cast<int>(EditKey::Backspace)) +
          "\" data-key-delete=\"" + std::to_string(static_cast<int>(EditKey::Delete)) +
          "\" data-key-point=\"" + std::to_string(static_cast<int>(EditKey::Point)) + "\">\n";
  for (const std::size_t row : document_order()) {
    const Control &control = control_table[row];
    switch (control.kind) {
    case ControlKind::Label:
      html += label_element(control);
      break;
    case ControlKind::Box:
      html += box_element(row, control, sheet.text(*control.field));
      break;
    case ControlKind::Button:
      html += button_element(row, control);
      break;
    }
    html += '\n';
  }
  // The window is a dialog for a screen reader, as on the desktop, named by
  // its heading and described by the usage text in its spoken form, which a
  // reader says as the focus first comes into it. The message is shown as
  // written and heard in its spoken form, once, as the dialog's description
  // when the focus comes to its button; the title names it, and the form that
  // closes it is no form for a reader. It is a dialog, not an alert: Orca
  // reads an alert's text as it appears and again for the focus in it. It
  // is shown without the browser's modality, which takes every control of
  // the page out of the accessibility tree and puts it back as it closes,
  // so that a reader then finds the box it goes back to without its text;
  // a shield over the page takes the clicks instead, and the script keeps
  // the keys in it.
  html += R"(</div>
<p id="usage-spoken" hidden>)" +
          escaped(usage_spoken) + R"(</p>
<dialog id="overflow" aria-labelledby="overflow-title" aria-describedby="overflow-spoken">
<h2 id="overflow-title" aria-hidden="true">)" +
          escaped(overflow_title) + R"(</h2>
<p id="overflow-message" aria-hidden="true">)" +
          message_html(overflow_message) + R"(</p>
<p id="overflow-spoken" hidden>)" +
          escaped(overflow_message_spoken) + R"(</p>
<form method="dialog" role="none"><button id="overflow-ok">)" +
          escaped(overflow_button) + R"(</button></form>
</dialog>
<main id="ended" hidden aria-labelledby="ended-title">
<h1 id="ended-title">)" +
          escaped(page_title) + R"(</h1>
<button id="restart" type="button">)" +
          escaped(restart_button) + R"(</button>
</main>
</body>
</html>
)";
  return html;
}

// A box's text size, which the page's script scales down by --fit while the
// box's figure is wider than the box, so that the whole figure shows; never
// below `smallest`.
std::string box_font(int pixels, int smallest) {
  return "max(" + std::to_string(smallest) + "px,calc(" + std::to_string(pixels) +
         "px*var(--fit,1)))";
}

// Small enough for a figure of 17 significant digits to stay readable.
constexpr int desktop_smallest_box_font = 9;

std::string desktop_css() {
  std::string css;
  for (const Control &control : control_table) {
    const std::string font = control.kind == ControlKind::Box
                                 ? box_font(control.font_pixels, desktop_smallest_box_font)
                                 : std::to_string(control.font_pixels) + "px";
    css += "#" + std::string(control.name) + "{left:" + px(control.left) +
           ";top:" + px(control.top) + ";width:" + px(control.width) +
           ";height:" + px(control.height) + ";font-size:" + font + "}\n";
  }
  return css;
}

// A button's caption on a phone: the window's size where the screen is wide
// enough for it on one line, smaller on the narrowest phones, never under
// the size phones read without zooming. 6.2 % of the screen's width keeps
// four characters inside a third of the grid at 320 CSS px.
std::string phone_button_font(int pixels) {
  return "clamp(" + std::to_string(phone_min_font_pixels) + "px,6.2vw," + std::to_string(pixels) +
         "px)";
}

std::string phone_css() {
  std::string css;
  for (std::size_t row = 0; row < control_table.size(); ++row) {
    const Control &control = control_table[row];
    const PhonePlace &place = phone_places[row];
    // Mobile browsers zoom into a box whose text is smaller than 16 px.
    const int pixels = std::max(control.font_pixels, phone_min_font_pixels);
    std::string font = std::to_string(pixels) + "px";
    if (control.kind == ControlKind::Box) {
      font = box_font(pixels, phone_min_font_pixels);
    } else if (control.kind == ControlKind::Button) {
      font = phone_button_font(pixels);
    }
    // Under #form2, to outweigh the window's own rules for labels.
    css += "#form2 #" + std::string(control.name) + "{grid-row:" + std::to_string(place.line) +
           ";grid-column:" + std::to_string(place.column) + "/span " +
           std::to_string(place.columns) + ";font-size:" + font +
           (place.running_text ? ";white-space:normal;padding-top:8px" : "") + "}\n";
  }
  return css;
}

std::string page_css() {
  const std::string window = css_colour(window_colour);
  const std::string text = css_colour(fixed_text_colour);
  const std::string box = css_colour(box_colour);
  const std::string focus = css_colour(page_focus_ring_colour);
  const std::string invalid = css_colour(invalid_colour);
  std::string css = R"(:root{color-scheme:light}
html{background:)" + window +
                    R"(;color:)" + text + R"(;font-family:)" + font_families() + R"(;font-size:)" +
                    std::to_string(window_font_pixels) + R"(px}
body{margin:0}
html,body{overscroll-behavior-y:contain}
input[data-result]{scroll-margin:8px}
#form2{position:relative;box-sizing:border-box;width:)" +
                    px(window_width_twips) + ";height:" + px(window_height_twips) +
                    R"(;margin:16px auto;background:)" + window + R"(}
#form2>*{position:absolute;box-sizing:border-box;margin:0}
#form2 h1,#form2 .label,#form2 label{font-weight:400;line-height:1.15;white-space:pre-wrap;overflow-wrap:anywhere;text-align:left}
#form2 h1{color:)" + css_colour(heading_colour) +
                    R"(;text-align:center}
input{font-family:inherit;background:)" +
                    box + R"(;color:)" + text + R"(;border:1px solid )" +
                    css_colour(fixed_frame_colour) +
                    R"(;padding:0 2px}
input:focus{outline:2px solid )" +
                    focus + R"(;outline-offset:0}
input[aria-invalid="true"]{border:2px solid )" +
                    invalid + R"(}
button{font-family:inherit;padding:0;line-height:1;white-space:nowrap}
button[data-default]{outline:1px solid )" +
                    text + R"(}
button:focus-visible{outline:2px solid )" +
                    focus + R"(}
input,button,label,.label,h1{z-index:0}
input{z-index:1}
#form2>.spoken{position:absolute;left:0;top:0;width:1px;height:1px;overflow:hidden;clip-path:inset(50%)}
dialog{font-family:inherit;font-size:16px;border:1px solid )" +
                    css_colour(message_frame_colour) +
                    R"(;padding:12px 16px;max-width:calc(100vw - 16px);box-sizing:border-box}
dialog[open]{position:fixed;inset:0;margin:auto;height:fit-content;z-index:2;box-shadow:0 0 0 100vmax rgba(0,0,0,.1)}
dialog[open]::before{content:"";position:fixed;inset:0;z-index:-1}
dialog h2{font-size:16px;font-weight:700;margin:0 0 8px}
dialog p{margin:0 0 12px;line-height:1.5}
dialog .sentence{display:block}
dialog .sentence>span{white-space:nowrap}
dialog form{text-align:right}
dialog button,#ended button,#reload{min-width:88px;min-height:)" +
                    std::to_string(phone_target_px) + R"(px;padding:0 12px;font-size:16px}
#ended{text-align:center;margin:32px auto}
.notice,[data-start-failed] #start-failed{box-sizing:border-box;width:calc(100% - 24px);max-width:480px;margin:12px auto;padding:12px 16px;border:2px solid )" +
                    invalid + ";background:" + box + ";color:" + text +
                    R"(;font-size:16px;line-height:1.5}
#start-failed p{margin:0 0 12px}
html:not([data-start-failed]) #reload{display:none}
#ended h1{font-size:)" +
                    std::to_string(pixels_21_75pt) + R"(px;font-weight:400;color:)" +
                    css_colour(heading_colour) + R"(}
)";
  css += desktop_css();
  // Narrow screens, touch screens up to a tablet held upright, and phones
  // held sideways: the same controls in a grid placed for a thumb, every one
  // at least 48 CSS px each way.
  css += "@media (max-width:" + std::to_string(phone_max_width_px) +
         "px),(pointer:coarse) and (max-width:" + std::to_string(touch_max_width_px) +
         "px),(pointer:coarse) and (max-height:" + std::to_string(phone_max_width_px) +
         R"(px){
#form2{display:grid;width:auto;height:auto;max-width:480px;margin:0 auto;padding:12px;gap:8px 6px;grid-template-columns:)" +
         std::to_string(phone_line_number_px) + "px repeat(" + std::to_string(phone_columns - 1) +
         R"(,minmax(0,1fr));align-items:center}
#form2>*{position:static;width:auto;height:auto}
#form2 input,#form2 button{min-height:)" +
         std::to_string(phone_target_px) + R"(px;min-width:)" + std::to_string(phone_target_px) +
         R"(px;width:100%}
#form2 h1{padding:4px 0}
)";
  css += phone_css();
  css += "}\n";
  return css;
}

std::string manifest_json() {
  const std::string window = css_colour(window_colour);
  return R"({
  "name": ")" +
         page_title +
         R"(",
  "short_name": ")" +
         app_short_name + R"(",
  "description": ")" +
         std::string(page_description) + R"(",
  "lang": "zh-CN",
  "start_url": "./",
  "scope": "./",
  "display": "standalone",
  "orientation": "any",
  "background_color": ")" +
         window + R"(",
  "theme_color": ")" +
         window + R"(",
  "icons": [
    {"src": "icons/tremvik-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any"},
    {"src": "icons/tremvik-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any"},
    {"src": "icons/tremvik-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable"}
  ]
}
)";
}

bool write(const std::string &folder, std::string_view name, const std::string &text) {
  // Binary mode keeps the line ends as they are on Windows too. The folder must exist already, as
  // opening a file does not create it.
  std::ofstream out(folder + "/" + std::string(name), std::ios::binary);
  out << text;
  // Closing flushes the buffer, so a full disk may show up only here. A failed open also leaves
  // the stream failed, so one test covers opening, writing and closing.
  out.close();
  if (!out) {
    std::cerr << "page_generator: cannot write " << folder << "/" << name << "\n";
    return false;
  }
  return true;
}

} // namespace

} // namespace tremvik::web

int main(int argc, char *argv[]) {
  using namespace tremvik::web;
  if (argc != 2) {
    std::cerr << "usage: page_generator SITE_FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  return write(folder, "index.html", page_html()) && write(folder, "tremvik.css", page_css()) &&
                 write(folder, "manifest.webmanifest", manifest_json())
             ? 0
             : 1;
}
