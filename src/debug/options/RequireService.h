#pragma once
// An option whose service is missing fails with a reason the panel shows.
#include <memory>
#include <stdexcept>
#include <string>

namespace debug {

template <typename T> T& RequireService(const std::shared_ptr<T>& service, const char* what) {
    if (!service) throw std::runtime_error(std::string("the ") + what + " service is not there");
    return *service;
}

} // namespace debug
