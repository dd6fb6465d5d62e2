#pragma once
// The message of a caught failure, for log lines.
#include <exception>
#include <string>

namespace core {

std::string ExceptionText(const std::exception_ptr& error);

} // namespace core
