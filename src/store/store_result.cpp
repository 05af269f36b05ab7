#include "store/store_result.h"

#include <cstring>

#include "store/store_messages.h"

namespace grafopt {

StoreResult RunTimeErrorResult(std::string_view what, std::string_view file, int errorNumber) {
  std::string text(what);
  text += ' ';
  text += file;
  text += ": ";
  text += std::strerror(errorNumber);
  return {StoreStatus::RunTimeError, {messages::kRunTimeErrorCaption, std::move(text)}};
}

}  // namespace grafopt
