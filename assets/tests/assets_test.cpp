// The assets reach a program through the static library alone: the picture at its size and depth, and
// every skin file under its own path.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QStringList>

namespace {

// Paths of all files below a folder, relative to it, sorted.
QStringList files_below(const QString& folder) {
  QStringList paths;
  const QDir base(folder);
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) paths << base.relativeFilePath(it.next());
  paths.sort();
  return paths;
}

TEST(Assets, ProgramPictureIsA24BitPortraitOf100By150) {
  QFile file(":/picture/program.png");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QImage picture;
  ASSERT_TRUE(picture.loadFromData(file.readAll(), "PNG"));
  EXPECT_EQ(picture.width(), 100);
  EXPECT_EQ(picture.height(), 150);
  EXPECT_FALSE(picture.hasAlphaChannel());

  // A failed drawing would leave the background alone.
  QSet<QRgb> colours;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) colours.insert(picture.pixel(x, y));
  EXPECT_GT(colours.size(), 50);
}

TEST(Assets, EverySkinFileIsAResourceUnderItsOwnPath) {
  const QStringList sources = files_below(QStringLiteral(SKIN_DIR));
  EXPECT_EQ(files_below(":/skin"), sources);
  for (const QString& path : sources) {
    QFile source(QStringLiteral(SKIN_DIR) + '/' + path);
    QFile resource(":/skin/" + path);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << path.toStdString();
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(resource.readAll(), source.readAll()) << path.toStdString();
  }
}

}  // namespace
