/*
 * Turns a held exception into text by rethrowing and catching it.
 */
#include "core/errors/ExceptionText.h"

namespace core {

std::string ExceptionText(const std::exception_ptr& error) {
    // Rethrowing a null pointer is undefined behaviour.
    if (!error) return "no error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace core
