#include "qttext/text_boundary.h"

#include <cstring>

#include <QStringDecoder>

#include "fileio/file_failure.h"
#include "numtext/cp1252.h"

namespace grafopt {
namespace {

// strerror_r comes in two shapes: the GNU one returns the text (which may
// or may not be in `buffer`), the POSIX one fills `buffer` and returns 0.
[[maybe_unused]] const char* ErrorTextOf(const char* gnuResult, const char*) { return gnuResult; }
[[maybe_unused]] const char* ErrorTextOf(int posixResult, const char* buffer) {
  return posixResult == 0 ? buffer : nullptr;
}

}  // namespace

QString FromCp1252(std::string_view text) {
  // Written into the string's own buffer: every Windows-1252 character
  // lies in the Basic Multilingual Plane, one UTF-16 unit each.
  QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  char16_t* at = reinterpret_cast<char16_t*>(out.data());
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    *at++ = byte < 0x80 ? char16_t{byte} : static_cast<char16_t>(Cp1252ToUnicode(byte));
  }
  return out;
}

std::optional<std::string> ToCp1252(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar ch : text) {
    // A surrogate, paired or not, is part of a character beyond U+FFFF, and
    // none of those is in Windows-1252.
    if (ch.isSurrogate()) return std::nullopt;
    const std::optional<unsigned char> byte = UnicodeToCp1252(ch.unicode());
    if (!byte) return std::nullopt;
    out += static_cast<char>(*byte);
  }
  return out;
}

QString SystemErrorText(int errorNumber) {
  if (IsFileLayerError(errorNumber)) return QString::fromStdString(FileErrorText(errorNumber));
  char buffer[256] = {};
  const char* text = ErrorTextOf(strerror_r(errorNumber, buffer, sizeof buffer), buffer);
  if (text == nullptr || *text == '\0') {
    return QStringLiteral("Unknown error %1").arg(errorNumber);
  }
  return QString::fromLocal8Bit(text);
}

QString FailureText(const FileFailure& failure) {
  QStringDecoder decoder(QStringConverter::System, QStringConverter::Flag::Stateless);
  QString path = decoder.decode(
      QByteArrayView(failure.path.data(), static_cast<qsizetype>(failure.path.size())));
  if (decoder.hasError()) path = FromCp1252(failure.path);
  return RunTimeErrorText(FromCp1252(failure.operation), path,
                          SystemErrorText(failure.errorNumber));
}

}  // namespace grafopt
