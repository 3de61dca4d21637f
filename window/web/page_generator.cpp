// Writes the page of the browser face from the control table: index.html
// (every control with its id, text, tab order, accessible name and
// description, the overflow dialog), tremvik.css (the window's own layout,
// the table's twips at 96 dpi as CSS pixels, and a phone layout of the same
// controls) and manifest.webmanifest (names and the window's colours).
//
//   page_generator SITE_FOLDER

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "sheet/timber_sheet.h"
#include "window/control_table.h"
#include "window/result_box_editing.h"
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

std::string css_colour(Rgb colour) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return hex;
}

std::string px(int twips) {
  return std::to_string(twips_to_pixels(twips)) + "px";
}

// A phone has no Song face: the family list goes from the Song faces of
// Windows, macOS and Debian to the Chinese faces phones carry, so Chinese
// text always shows, in a Song face where the device has one.
constexpr std::string_view font_families =
    "\"宋体\", SimSun, \"Songti SC\", STSong, \"AR PL SungtiL GB\", \"Noto Serif CJK SC\", "
    "\"Source Han Serif SC\", \"Noto Sans CJK SC\", \"PingFang SC\", \"Microsoft YaHei\", serif";

// Boxes of factors take what the user types; the result boxes too, so that
// the same keyboard comes up in every box.
std::string box_element(std::size_t row, const Control &control, std::string_view initial) {
  const std::size_t order = tab_position(row) + 1;
  std::string html = "<input id=\"" + std::string(control.name) + "\" data-row=\"" +
                     std::to_string(row) + "\" tabindex=\"" + std::to_string(order) +
                     "\" type=\"text\" inputmode=\"decimal\" enterkeyhint=\"go\" "
                     "autocomplete=\"off\" autocorrect=\"off\" autocapitalize=\"off\" "
                     "spellcheck=\"false\" lang=\"zh-CN\" pattern=\"[^,，]*\" aria-label=\"" +
                     escaped(control.accessible_name) + "\" aria-describedby=\"" +
                     std::string(control.name) + "-about\" value=\"" + escaped(initial) + "\">";
  html += "<span id=\"" + std::string(control.name) + "-about\" hidden>" +
          escaped(control.accessible_description) + "</span>";
  return html;
}

std::string button_element(std::size_t row, const Control &control) {
  const std::size_t order = tab_position(row) + 1;
  std::string html = "<button id=\"" + std::string(control.name) + "\" data-row=\"" +
                     std::to_string(row) + "\" tabindex=\"" + std::to_string(order) +
                     "\" type=\"button\"";
  if (control.default_button) {
    html += " data-default";
  }
  html += " aria-describedby=\"" + std::string(control.name) + "-about\">" + escaped(control.text) +
          "</button>";
  html += "<span id=\"" + std::string(control.name) + "-about\" hidden></span>";
  return html;
}

std::string label_element(const Control &control) {
  const std::string id = " id=\"" + std::string(control.name) + "\"";
  if (control.heading) {
    return "<h1" + id + ">" + escaped(control.text) + "</h1>";
  }
  if (control.captions) {
    return "<label" + id + " for=\"" + std::string(control_table[row_of(*control.captions)].name) +
           "\">" + escaped(control.text) + "</label>";
  }
  return "<div" + id + " class=\"label\">" + escaped(control.text) + "</div>";
}

// Above the form, empty until the start fails: then the alert, there all
// along, is filled, so a screen reader speaks it, and the reload button shows.
std::string start_failed_html() {
  return "<div id=\"start-failed\"><p id=\"start-failed-message\" role=\"alert\" "
         "data-message=\"" +
         escaped(start_failed_message) + "\"></p><button id=\"reload\" type=\"button\">" +
         escaped(reload_button) + "</button></div>\n";
}

std::string page_html() {
  const TimberSheet sheet;
  std::string html = R"(<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta http-equiv="Content-Security-Policy" content="default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; object-src 'none'; base-uri 'none'; form-action 'none'">
<meta name="theme-color" content=")" +
                     css_colour(window_colour) + R"(">
<title>)" + escaped(window_title) +
                     R"(</title>
<link rel="manifest" href="manifest.webmanifest">
<link rel="icon" href="icons/tremvik-192.png" sizes="192x192">
<link rel="apple-touch-icon" href="icons/tremvik-192.png">
<link rel="stylesheet" href="tremvik.css">
<script src="startup.js" defer></script>
<script src="tremvik-form.js" defer></script>
<script src="face.js" defer></script>
</head>
<body>
<noscript><p class="notice">)" +
                     escaped(no_script_message) + R"(</p></noscript>
)" + start_failed_html() +
                     R"(<main id="form2" aria-labelledby="Label1")";
  html += " data-key-backspace=\"" + std::to_string(static_cast<int>(EditKey::Backspace)) +
          "\" data-key-delete=\"" + std::to_string(static_cast<int>(EditKey::Delete)) +
          "\" data-key-point=\"" + std::to_string(static_cast<int>(EditKey::Point)) + "\">\n";
  for (std::size_t row = 0; row < control_table.size(); ++row) {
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
  // Two regions take turns, so that the same results again are news again.
  html += R"(<div class="heard" role="status" aria-live="polite"></div>
<div class="heard" role="status" aria-live="polite"></div>
</main>
<dialog id="overflow" role="alertdialog" aria-modal="true" aria-labelledby="overflow-title" aria-describedby="overflow-message">
<h2 id="overflow-title">)" +
          escaped(overflow_title) + R"(</h2>
<p id="overflow-message">)" +
          escaped(overflow_message) + R"(</p>
<form method="dialog"><button id="overflow-ok">)" +
          escaped(overflow_button) + R"(</button></form>
</dialog>
<section id="ended" hidden aria-labelledby="ended-title">
<h1 id="ended-title">)" +
          escaped(window_title) + R"(</h1>
<button id="restart" type="button">)" +
          escaped(restart_button) + R"(</button>
</section>
</body>
</html>
)";
  return html;
}

std::string desktop_css() {
  std::string css;
  for (const Control &control : control_table) {
    css += "#" + std::string(control.name) + "{left:" + px(control.left) +
           ";top:" + px(control.top) + ";width:" + px(control.width) +
           ";height:" + px(control.height) + ";font-size:" + std::to_string(control.font_pixels) +
           "px}\n";
  }
  return css;
}

std::string phone_css() {
  std::string css = "#form2{grid-template-areas:";
  for (const PhoneLine &line : phone_lines) {
    css += "\n \"";
    bool first = true;
    for (const PhoneCell &cell : line) {
      for (int i = 0; i < cell.columns; ++i) {
        css += first ? "" : " ";
        css += cell.name.empty() ? std::string_view(".") : cell.name;
        first = false;
      }
    }
    css += "\"";
  }
  css += "}\n";
  for (const Control &control : control_table) {
    // Mobile browsers zoom into a box whose text is smaller than 16 px.
    const int font = std::max(control.font_pixels, phone_min_font_pixels);
    css += "#" + std::string(control.name) + "{grid-area:" + std::string(control.name) +
           ";font-size:" + std::to_string(font) + "px}\n";
  }
  return css;
}

std::string page_css() {
  const std::string window = css_colour(window_colour);
  std::string css = R"(html{background:)" + window + R"(;color:#000;font-family:)" +
                    std::string(font_families) + R"(;font-size:)" +
                    std::to_string(window_font_pixels) + R"(px}
body{margin:0}
#form2{position:relative;box-sizing:border-box;width:)" +
                    px(window_width_twips) + ";height:" + px(window_height_twips) +
                    R"(;margin:16px auto;background:)" + window + R"(}
#form2>*{position:absolute;box-sizing:border-box;margin:0}
#form2 h1,#form2 .label,#form2 label{font-weight:400;line-height:1.15;white-space:pre-wrap;overflow-wrap:anywhere;text-align:left}
#form2 h1{color:)" + css_colour(heading_colour) +
                    R"(;text-align:center}
input{font-family:inherit;background:)" +
                    css_colour(box_colour) + R"(;color:#000;border:1px solid #7a7a7a;padding:0 2px}
input:focus{outline:2px solid #0060df;outline-offset:0}
input:invalid{border:2px solid #c00000}
button{font-family:inherit;padding:0}
button[data-default]{outline:1px solid #000}
button:focus-visible{outline:2px solid #0060df}
input,button,label,.label,h1{z-index:0}
input{z-index:1}
.heard{left:0;top:0;width:1px;height:1px;overflow:hidden;clip-path:inset(50%)}
dialog{font-family:inherit;font-size:16px;border:1px solid #444;padding:12px 16px;max-width:min(90vw,420px)}
dialog h2{font-size:16px;font-weight:700;margin:0 0 8px}
dialog p{white-space:pre-line;margin:0 0 12px}
dialog form{text-align:right}
dialog button,#ended button,#reload{min-width:88px;min-height:44px;font-size:16px}
#ended{text-align:center;margin:32px auto}
.notice,[data-start-failed] #start-failed{box-sizing:border-box;width:calc(100% - 24px);max-width:480px;margin:12px auto;padding:12px 16px;border:2px solid #c00000;background:#fff;color:#000;font-size:16px;line-height:1.5}
#start-failed p{margin:0 0 12px}
html:not([data-start-failed]) #reload{display:none}
#ended h1{font-size:)" +
                    std::to_string(pixels_21_75pt) + R"(px;font-weight:400;color:)" +
                    css_colour(heading_colour) + R"(}
)";
  css += desktop_css();
  // Narrow screens, touch screens up to a tablet held upright, and phones
  // held sideways: the same controls in a grid placed for a thumb, every one
  // at least 44 CSS px each way.
  css += "@media (max-width:" + std::to_string(phone_max_width_px) +
         "px),(pointer:coarse) and (max-width:" + std::to_string(touch_max_width_px) +
         "px),(pointer:coarse) and (max-height:" + std::to_string(phone_max_width_px) +
         R"(px){
#form2{display:grid;width:auto;height:auto;max-width:480px;margin:0 auto;padding:12px;gap:8px 6px;grid-template-columns:)" +
         std::to_string(phone_line_number_px) + R"(px repeat(12,minmax(0,1fr));align-items:center}
#form2>*{position:static;width:auto;height:auto}
#form2 input,#form2 button{min-height:)" +
         std::to_string(phone_target_px) + R"(px;min-width:)" + std::to_string(phone_target_px) +
         R"(px;width:100%}
#form2 .heard{position:absolute}
#form2 h1{padding:4px 0}
#Label9{font-size:14px;padding-top:8px}
)";
  css += phone_css();
  css += "}\n";
  return css;
}

std::string manifest_json() {
  const std::string window = css_colour(window_colour);
  return R"({
  "name": ")" +
         std::string(window_title) +
         R"(",
  "short_name": ")" +
         std::string(window_title) + R"(",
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
  std::ofstream out(folder + "/" + std::string(name), std::ios::binary);
  out << text;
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
  if (const std::string_view missing = first_control_not_placed(); !missing.empty()) {
    std::cerr << "page_generator: the phone layout places " << missing << " not exactly once\n";
    return 1;
  }
  const std::string folder = argv[1];
  return write(folder, "index.html", page_html()) && write(folder, "tremvik.css", page_css()) &&
                 write(folder, "manifest.webmanifest", manifest_json())
             ? 0
             : 1;
}
