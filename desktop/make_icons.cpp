// grafopt_make_icons SOURCE.svg FOLDER NAME SIZE...: draws the scalable icon
// SOURCE at each SIZE and writes FOLDER/<SIZE>x<SIZE>/apps/NAME.png, the
// hicolor theme's layout. A build step; exits 1 with a message on standard
// error when anything fails.

#include <cstdio>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

int main(int argc, char* argv[]) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: grafopt_make_icons SOURCE.svg FOLDER NAME SIZE...\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  QSvgRenderer source{QString::fromLocal8Bit(argv[1])};
  if (!source.isValid()) {
    std::fprintf(stderr, "grafopt_make_icons: %s is not a picture\n", argv[1]);
    return 1;
  }
  for (int i = 4; i < argc; ++i) {
    const int size = QString::fromLatin1(argv[i]).toInt();
    if (size <= 0) {
      std::fprintf(stderr, "grafopt_make_icons: %s is no size\n", argv[i]);
      return 1;
    }
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    source.render(&painter);
    painter.end();
    const QString folder =
        QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
    const QString path = folder + QLatin1Char('/') + QString::fromLocal8Bit(argv[3]) + ".png";
    if (!QDir().mkpath(folder) || !icon.save(path, "PNG")) {
      std::fprintf(stderr, "grafopt_make_icons: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
