#pragma once
// Where the exception being handled was thrown. By the time a handler runs, the stack has unwound; the
// throw itself records it (the link wraps the runtime's __cxa_throw, see CMakeLists.txt).

#include "errorreport/call_stack.h"

namespace quillon::errorreport {

// Call only inside a catch block. Empty when the exception being handled was not the last one thrown on
// this thread (an exception_ptr rethrown elsewhere, for instance).
CallStack ThrowSiteOfHandledException();

// The record lives in thread-local storage that is set up on first use; doing it early keeps the first throw
// from having to allocate (it may be a std::bad_alloc).
void PrepareThrowSiteRecording();

}  // namespace quillon::errorreport
