// The baseline for start-up: a Qt program that only shows an empty window of the given size.
// Usage: bare_window <width> <height>
#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bool widthOk = false;
  bool heightOk = false;
  const QStringList args = QApplication::arguments();
  const int width = args.size() == 3 ? args[1].toInt(&widthOk) : 0;
  const int height = args.size() == 3 ? args[2].toInt(&heightOk) : 0;
  if (!widthOk || !heightOk || width <= 0 || height <= 0) {
    std::fprintf(stderr, "usage: bare_window <width> <height>\n");
    return 2;
  }
  QWidget window;
  window.resize(width, height);
  window.show();
  return QApplication::exec();
}
