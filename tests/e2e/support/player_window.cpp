/*
 * Reports an exception from the player's window as a gtest failure, rethrowing the stored
 * exception to read its message, or giving only the message number for other types.
 */
#include "support/player_window.h"

#include <gtest/gtest.h>

namespace e2e {

PlayerWindow::PlayerWindow(const char* title, bool deleteAtoms)
    : playerdouble::PlayerWindow(title, deleteAtoms) {
  onFailure = [](UINT message, std::exception_ptr failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& error) {
      ADD_FAILURE() << "the player's window failed on message " << message << ": " << error.what();
    } catch (...) {
      ADD_FAILURE() << "the player's window failed on message " << message;
    }
  };
}

}  // namespace e2e
