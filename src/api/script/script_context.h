#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "api/script/script_job.h"
#include "api/script/script_value.h"

namespace qoru {

/// One QuickJS runtime with the prelude loaded and no access to files, processes or modules.
/// It is made, used and destroyed on one thread.
///
/// It keeps to its ScriptLimits, its share of what all contexts hold together included: a script that
/// meets one is interrupted, every evaluation that has not ended fails with ScriptLimitError, and the
/// context is only good for destroying.
class ScriptContext {
public:
    /// All that a script can reach outside. It is called on the context's thread.
    class Host {
    public:
        virtual ~Host() = default;

        /// A command, to be answered later by `resolve` or `reject` with the same id.
        virtual void send(quint64 id, Json message) = 0;
        virtual void print(Json message) = 0;

        /// Asked often while a script runs. Once it is true, the context is only good for destroying.
        virtual bool isStopped() const = 0;
    };

    /// `owner` names the scripts' rule at the start of messages, such as "规则「某站」的".
    ScriptContext(Host& host, ScriptLimits limits, QString owner);

    /// Runs `work` (which calls the three below), then lets every script go on as far as it can, and hands
    /// out the outcomes of those that have ended. False once a limit has been met.
    bool takeTurn(const std::function<void(ScriptContext&)>& work);

    /// The message, once a limit has been met.
    const std::optional<QString>& exceeded() const { return exceeded_; }

    /// The ScriptLimitError of the limit that was met, if one was.
    std::exception_ptr limitError() const;

    /// When the evaluation that began first meets its bound on its whole time, waits included; nothing
    /// while none runs. The thread that waits for the host's answers should take a turn by then.
    std::optional<std::chrono::steady_clock::time_point> deadline() const;

    /// What all contexts of the process hold together, in bytes.
    static size_t heldByAll();

    /// Runs the script up to its first wait. Its outcome comes at the end of the turn or a later one.
    void start(const ScriptJob& job);

    void resolve(quint64 id, const Json& value);
    void reject(quint64 id, const QString& message);

private:
    using Clock = std::chrono::steady_clock;

    struct Running {
        ScriptValue value;
        bool wantsValue;
        Completer<Json> outcome;
        Clock::duration busyAtStart;  ///< The context's running time when the script began.
        Clock::time_point startedAt;
        QString step;
    };

    struct Promise {
        ScriptValue promise;
        ScriptValue resolve;
        ScriptValue reject;
    };

    using Native = ScriptValue (ScriptContext::*)(const ScriptValue& argument);

    template <Native kFunction>
    ScriptValue native(const char* name);
    ScriptValue send(const ScriptValue& message);
    ScriptValue print(const ScriptValue& message);
    ScriptValue loadLibrary(const ScriptValue& name);
    ScriptValue fillRandom(const ScriptValue& array);

    ScriptValue own(JSValue value) const { return {context_.get(), value}; }
    ScriptValue runCompiled(std::string_view name) const;
    ScriptValue runGlobal(const QString& code) const;
    ScriptValue runAnonymous(const ScriptJob& job) const;
    Promise newPromise() const;
    ScriptValue newError(const QString& message) const;
    bool finish(const Running& script) const;
    void runPending();
    bool interrupt();
    void checkWholeTime();
    Clock::duration busy() const;
    void noteExceeded(const QString& limit, bool shared = false);
    void failAll();

    /// QuickJS's own allocation, with the limit noted when it is met.
    static const JSMallocFunctions kAllocator;
    static void* allocate(JSMallocState* state, size_t size);
    static void release(JSMallocState* state, void* block);
    static void* reallocate(JSMallocState* state, void* block, size_t size);
    static void* refuse(JSMallocState* state);
    static void* refuseForAll(JSMallocState* state);
    static bool takeForAll(JSMallocState* state, size_t bytes);

    Host& host_;
    const ScriptLimits limits_;
    const QString owner_;
    Clock::duration busy_{};  ///< Of the turns that have ended.
    std::optional<Clock::time_point> turnStart_;
    std::optional<QString> exceeded_;  ///< The message, once a limit has been met.
    bool exceededShared_ = false;      ///< Whether that limit is of all contexts together.
    std::unique_ptr<JSRuntime, decltype(&JS_FreeRuntime)> runtime_;
    std::unique_ptr<JSContext, decltype(&JS_FreeContext)> context_;
    std::vector<Running> running_;
    std::map<quint64, Promise> calls_;
    quint64 lastCallId_ = 0;
};

}  // namespace qoru
