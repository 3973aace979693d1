#pragma once

namespace qoru {

/// Declared before the application, joins the threads that ended with it, Qt's among them, once it has
/// gone: under the leak checker, what they keep is then freed before the process exits. See thread_ends.cpp.
struct JoinEndedThreads {
    JoinEndedThreads() = default;
    ~JoinEndedThreads();
    JoinEndedThreads(const JoinEndedThreads&) = delete;
    JoinEndedThreads& operator=(const JoinEndedThreads&) = delete;
};

}  // namespace qoru
