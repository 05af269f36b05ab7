/*
 * Builds the Result of a failed file operation, holding its parts both joined as readable text and
 * separately with the error number.
 */
#include "store/store_result.h"

#include <cstring>

#include "store/store_messages.h"

namespace grafopt {

Result RunTimeErrorResult(std::string_view what, std::string_view file, int errorNumber) {
  std::string text(what);
  text += ' ';
  text += file;
  text += ": ";
  text += std::strerror(errorNumber);
  return {Status::RunTimeError,
          {messages::kRunTimeErrorCaption, std::move(text)},
          {errorNumber, std::string(what), std::string(file)}};
}

}  // namespace grafopt
