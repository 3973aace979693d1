#pragma once

#include <map>
#include <memory>
#include <vector>

#include "api/script/script_job.h"
#include "api/script/script_value.h"

namespace qoru {

/// One QuickJS runtime with the prelude loaded and no access to files, processes or modules.
/// It is made, used and destroyed on one thread.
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

    explicit ScriptContext(Host& host);

    /// Runs the script up to its first wait. Its outcome comes from a later `runPending`.
    void start(const ScriptJob& job);

    void resolve(quint64 id, const Json& value);
    void reject(quint64 id, const QString& message);

    /// Lets every script go on as far as it can, and hands out the outcomes of those that have ended.
    void runPending();

private:
    struct Running {
        ScriptValue value;
        bool wantsValue;
        Completer<Json> outcome;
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
    bool interrupt() const;

    Host& host_;
    std::unique_ptr<JSRuntime, decltype(&JS_FreeRuntime)> runtime_;
    std::unique_ptr<JSContext, decltype(&JS_FreeContext)> context_;
    std::vector<Running> running_;
    std::map<quint64, Promise> calls_;
    quint64 lastCallId_ = 0;
};

}  // namespace qoru
