#include "BareWindow.h"

#include <QMenuBar>
#include <QPushButton>

#include "ThaiKeyTable.h"

namespace sarovin::bench {

std::unique_ptr<QMainWindow> MakeBareWindow() {
  auto window = std::make_unique<QMainWindow>();
  window->menuBar()->addAction(QStringLiteral("About"));
  auto* area = new QWidget(window.get());
  area->setFixedSize(707, 502);
  window->setCentralWidget(area);
  for (int number = 1; number <= ThaiKeyCount; ++number) {
    auto* button = new QPushButton(QString(QChar(u'A' + number % 26)), area);
    button->setGeometry(8 + (number % 16) * 40, 300 + (number / 16) * 36, 36, 32);
  }
  return window;
}

}  // namespace sarovin::bench
