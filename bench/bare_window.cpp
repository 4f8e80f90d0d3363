// The baseline for start-up: a Qt program that only shows an empty window of the given size.
// Usage: bare_window <width> <height>
#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv) {
  bool widthOk = false;
  bool heightOk = false;
  const int width = argc == 3 ? QByteArray(argv[1]).toInt(&widthOk) : 0;
  const int height = argc == 3 ? QByteArray(argv[2]).toInt(&heightOk) : 0;
  if (!widthOk || !heightOk || width <= 0 || height <= 0) {
    std::fprintf(stderr, "usage: bare_window <width> <height>\n");
    return 2;
  }
  QApplication app(argc, argv);
  QWidget window;
  window.resize(width, height);
  window.show();
  return QApplication::exec();
}
