#include "window/qt/desktop_scheme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include "window/control_table.h"
#include "window/qt/field_box.h"
#include "window/qt/high_contrast_setting.h"

namespace tremvik {

namespace {

Rgb rgb_of(const QColor &colour) {
  return {colour.red(), colour.green(), colour.blue()};
}

// Alpha is not carried through Rgb: the colour comes back opaque.
QColor colour_of(Rgb colour) {
  return {colour.red, colour.green, colour.blue};
}

// Only the roles set here are the widget's own; the rest still come from the
// desktop through the parent.
void set_roles(QWidget *widget, std::initializer_list<std::pair<QPalette::ColorRole, Rgb>> roles,
               Rgb disabled_text) {
  QPalette palette = widget->palette();
  for (const auto &[role, colour] : roles) {
    palette.setColor(role, colour_of(colour));
  }
  // These must follow the loop: setColor without a group writes every group, Disabled included, so
  // a Text or WindowText role set later would overwrite the greyed colour.
  palette.setColor(QPalette::Disabled, QPalette::Text, colour_of(disabled_text));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, colour_of(disabled_text));
  widget->setPalette(palette);
}

void paint(QWidget *window, std::span<QWidget *const> controls, bool setting_asks_high_contrast) {
  const Scheme scheme = desktop_scheme(setting_asks_high_contrast);
  set_roles(window, {{QPalette::Window, scheme.window}}, scheme.disabled_text);
  for (std::size_t row = 0; row < control_table.size() && row < controls.size(); ++row) {
    switch (control_table[row].kind) {
    case ControlKind::Label:
      set_roles(controls[row],
                {{QPalette::WindowText,
                  control_table[row].heading ? scheme.heading_text : scheme.label_text}},
                scheme.disabled_text);
      break;
    case ControlKind::Box:
      set_roles(controls[row],
                {{QPalette::Base, scheme.box},
                 {QPalette::Text, scheme.box_text},
                 {QPalette::PlaceholderText, scheme.placeholder_text},
                 {QPalette::Highlight, scheme.selection},
                 {QPalette::HighlightedText, scheme.selection_text}},
                scheme.disabled_text);
      if (auto *box = dynamic_cast<FieldBox *>(controls[row])) {
        box->set_frame_colour(colour_of(scheme.frame));
      }
      break;
    case ControlKind::Button:
      break;
    }
  }
}

// Qt tells the application when its palette changes (the desktop switched to
// a dark or a high-contrast scheme); the window itself hears nothing of it,
// as it has a palette of its own. The desktop's high-contrast setting comes
// on its own way.
class FollowsDesktopScheme final : public QObject {
public:
  FollowsDesktopScheme(QWidget *window, std::span<QWidget *const> controls)
      : QObject(window), window_(window), controls_(controls),
        setting_([this] { repaint(); }, this) {}

  void repaint() { paint(window_, controls_, setting_.on()); }

  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp) {
      repaint();
    }
    return false;
  }

private:
  QWidget *window_;
  std::span<QWidget *const> controls_;
  HighContrastSetting setting_;
};

} // namespace

SystemColours system_colours(const QPalette &palette) {
  return {rgb_of(palette.color(QPalette::Active, QPalette::Window)),
          rgb_of(palette.color(QPalette::Active, QPalette::WindowText)),
          rgb_of(palette.color(QPalette::Active, QPalette::Base)),
          rgb_of(palette.color(QPalette::Active, QPalette::Text)),
          rgb_of(palette.color(QPalette::Active, QPalette::Highlight)),
          rgb_of(palette.color(QPalette::Active, QPalette::HighlightedText)),
          rgb_of(palette.color(QPalette::Disabled, QPalette::Text))};
}

Scheme desktop_scheme(bool setting_asks_high_contrast) {
  return scheme_for_setting(system_colours(QGuiApplication::palette()), setting_asks_high_contrast);
}

void paint_in_desktop_scheme(QWidget *window, std::span<QWidget *const> controls) {
  auto *follower = new FollowsDesktopScheme(window, controls);
  follower->repaint();
  qApp->installEventFilter(follower);
}

} // namespace tremvik
