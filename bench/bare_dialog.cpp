// The yardstick for start-up: a bare Qt dialog with as many boxes, labels and
// buttons as the calculator, in the same fonts and sizes, and no program
// behind it. Whatever the calculator takes beyond this is its own work.

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

// The Song face the calculator ends up with on Debian, asked for by name.
QFont song(int pixels) {
  QFont font(QStringLiteral("AR PL SungtiL GB"));
  font.setPixelSize(pixels);
  return font;
}

} // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  QWidget dialog;
  dialog.setFixedSize(518, 249);
  dialog.setFont(song(12));

  for (int i = 0; i < 9; ++i) {
    auto *label = new QLabel(QStringLiteral("标签说明%1").arg(i), &dialog);
    label->setGeometry(8 + 56 * i, 4, 54, 30);
    if (i == 0)
      label->setFont(song(29));
    else if (i < 3)
      label->setFont(song(16));
    label->setWordWrap(true);
  }
  for (int i = 0; i < 13; ++i) {
    auto *box = new QLineEdit(&dialog);
    const bool large = i >= 10;
    box->setGeometry(24 + 64 * (i % 5), 56 + 40 * (i / 5), large ? 100 : 53, large ? 29 : 24);
    box->setFont(song(large ? 21 : 16));
  }
  for (int i = 0; i < 3; ++i) {
    auto *button = new QPushButton(QStringLiteral("按钮%1").arg(i), &dialog);
    button->setGeometry(24 + 128 * i, 200, 107, 29);
    button->setFont(song(21));
  }

  dialog.show();
  return app.exec();
}
