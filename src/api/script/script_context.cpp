#include "api/script/script_context.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>

#include "api/script/compiled_scripts.h"
#include "api/script/script_error.h"
#include "utils/regexp.h"

namespace qoru {

namespace {

constexpr size_t kStackLimit = size_t{1} << 20;

/// Stands before each block of a script's memory, which is counted as a block and this.
struct alignas(std::max_align_t) BlockHeader {
    size_t size;
};

constexpr size_t kBlockOverhead = sizeof(BlockHeader) + sizeof(void*);

/// Of all contexts, as each counts its own.
std::atomic<size_t> allHeld = 0;

BlockHeader* headerOf(void* block) {
    return static_cast<BlockHeader*>(block) - 1;
}

/// Rules are written as if the host's functions answered at once.
QString insertAwaits(const QString& code) {
    if (!code.contains(u"tools.")) return code;
    const RegExp hostCall(
        uR"((?<!await )tools\.(http\.|httpRequest|httpServer|cssSelector|xpathSelector|rsaEncrypt|rsaDecrypt))"_s);
    return hostCall.replaceAll(code, [](const RegExpMatch& match) { return u"await "_s + match.text(); });
}

}  // namespace

template <ScriptContext::Native kFunction>
ScriptValue ScriptContext::native(const char* name) {
    // QuickJS pads the arguments to the declared count, and no C++ exception may pass through it.
    const auto function = [](JSContext* context, JSValue, int, JSValue* arguments) {
        auto* const self = static_cast<ScriptContext*>(JS_GetContextOpaque(context));
        try {
            return (self->*kFunction)(self->own(JS_DupValue(context, arguments[0]))).release();
        } catch (const std::exception& error) {
            return JS_ThrowTypeError(context, "%s", error.what());
        }
    };
    return own(JS_NewCFunction(context_.get(), function, name, 1));
}

const JSMallocFunctions ScriptContext::kAllocator{
    .js_malloc = ScriptContext::allocate,
    .js_free = ScriptContext::release,
    .js_realloc = ScriptContext::reallocate,
    .js_malloc_usable_size = [](const void* block) { return headerOf(const_cast<void*>(block))->size; },
};

ScriptLimits& scriptLimits() {
    static ScriptLimits limits;
    return limits;
}

ScriptContext::ScriptContext(Host& host, ScriptLimits limits, QString owner)
    : host_(host),
      limits_(limits),
      owner_(std::move(owner)),
      runtime_(JS_NewRuntime2(&kAllocator, this), JS_FreeRuntime),
      context_(JS_NewContext(runtime_.get()), JS_FreeContext) {
    JS_SetMaxStackSize(runtime_.get(), kStackLimit);
    JS_SetMemoryLimit(runtime_.get(), limits_.memory);
    JS_SetContextOpaque(context_.get(), this);
    runCompiled("script_prelude")
        .call({native<&ScriptContext::send>("__Q_MSG").get(), native<&ScriptContext::print>("__Q_MSG_CONSOLE").get(),
               native<&ScriptContext::loadLibrary>("loadLibrary").get(),
               native<&ScriptContext::fillRandom>("getRandomValues").get()});
    JS_SetInterruptHandler(
        runtime_.get(), [](JSRuntime*, void* self) -> int { return static_cast<ScriptContext*>(self)->interrupt(); },
        this);
}

bool ScriptContext::takeTurn(const std::function<void(ScriptContext&)>& work) {
    turnStart_ = Clock::now();
    checkWholeTime();
    if (!exceeded_) work(*this);
    if (!exceeded_) runPending();
    busy_ = busy();
    turnStart_.reset();
    if (exceeded_) failAll();
    return !exceeded_;
}

bool ScriptContext::interrupt() {
    // The script that began first has run longest.
    if (!exceeded_ && !running_.empty() && busy() - running_.front().busyAtStart > limits_.time) {
        noteExceeded(u"运行超过 %1 秒"_s.arg(std::chrono::duration<double>(limits_.time).count()));
    }
    checkWholeTime();
    if (!host_.isStopped() && !exceeded_) return false;
    // An asynchronous function turns the interruption into a rejection, and its caller would go on.
    // Without stack, nothing can be called any more.
    JS_SetMaxStackSize(runtime_.get(), 1);
    return true;
}

void ScriptContext::checkWholeTime() {
    if (exceeded_ || running_.empty() || Clock::now() - running_.front().startedAt <= limits_.wholeTime) return;
    noteExceeded(u"连同等待超过 %1 秒仍未结束"_s.arg(std::chrono::duration<double>(limits_.wholeTime).count()));
}

std::optional<ScriptContext::Clock::time_point> ScriptContext::deadline() const {
    if (running_.empty()) return std::nullopt;
    return running_.front().startedAt + limits_.wholeTime;
}

size_t ScriptContext::heldByAll() {
    return allHeld;
}

ScriptContext::Clock::duration ScriptContext::busy() const {
    return turnStart_ ? busy_ + (Clock::now() - *turnStart_) : busy_;
}

std::exception_ptr ScriptContext::limitError() const {
    if (!exceeded_) return {};
    if (exceededShared_) return std::make_exception_ptr(SharedScriptLimitError(*exceeded_));
    return std::make_exception_ptr(ScriptLimitError(*exceeded_));
}

void ScriptContext::noteExceeded(const QString& limit, bool shared) {
    if (exceeded_) return;
    exceededShared_ = shared;
    const QString step = running_.empty() ? QString() : running_.front().step;
    exceeded_ = owner_ + (step.isEmpty() ? QString() : u' ' + step + u' ') + u"脚本"_s + limit + u"，已停止"_s;
}

void ScriptContext::failAll() {
    const std::exception_ptr failure = limitError();
    for (const Running& script : std::exchange(running_, {})) script.outcome.fail(failure);
}

void* ScriptContext::refuse(JSMallocState* state) {
    static_cast<ScriptContext*>(state->opaque)->noteExceeded(u"占用内存超过 %1 MB"_s.arg(state->malloc_limit >> 20));
    return nullptr;
}

void* ScriptContext::refuseForAll(JSMallocState* state) {
    auto* const self = static_cast<ScriptContext*>(state->opaque);
    self->noteExceeded(u"与其他脚本一起占用内存超过 %1 MB"_s.arg(self->limits_.allEngines >> 20), true);
    return nullptr;
}

bool ScriptContext::takeForAll(JSMallocState* state, size_t bytes) {
    const size_t limit = static_cast<ScriptContext*>(state->opaque)->limits_.allEngines;
    if (allHeld.fetch_add(bytes) + bytes <= limit) return true;
    allHeld -= bytes;
    return false;
}

void* ScriptContext::allocate(JSMallocState* state, size_t size) {
    if (state->malloc_size + size > state->malloc_limit) {
        return refuse(state);
    }
    if (!takeForAll(state, size + kBlockOverhead)) return refuseForAll(state);
    auto* const header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
    if (!header) {
        allHeld -= size + kBlockOverhead;
        return nullptr;
    }
    header->size = size;
    ++state->malloc_count;
    state->malloc_size += size + kBlockOverhead;
    return header + 1;
}

void ScriptContext::release(JSMallocState* state, void* block) {
    if (!block) return;
    BlockHeader* const header = headerOf(block);
    --state->malloc_count;
    state->malloc_size -= header->size + kBlockOverhead;
    allHeld -= header->size + kBlockOverhead;
    std::free(header);
}

void* ScriptContext::reallocate(JSMallocState* state, void* block, size_t size) {
    if (!block) return size == 0 ? nullptr : allocate(state, size);
    if (size == 0) {
        release(state, block);
        return nullptr;
    }
    const size_t before = headerOf(block)->size;
    const size_t growth = size > before ? size - before : 0;
    if (growth > 0 && state->malloc_size + growth > state->malloc_limit) {
        return refuse(state);
    }
    if (!takeForAll(state, growth)) return refuseForAll(state);
    auto* const header = static_cast<BlockHeader*>(std::realloc(headerOf(block), sizeof(BlockHeader) + size));
    if (!header) {
        allHeld -= growth;
        return nullptr;
    }
    header->size = size;
    state->malloc_size = state->malloc_size - before + size;
    if (size < before) allHeld -= before - size;
    return header + 1;
}

void ScriptContext::start(const ScriptJob& job) {
    // In the list before it runs, so that its time counts from here.
    running_.push_back({ScriptValue(context_.get(), JS_UNDEFINED), job.kind != ScriptJob::Kind::setup, job.outcome,
                        busy(), Clock::now(), job.step});
    try {
        ScriptValue value = job.kind == ScriptJob::Kind::anonymous ? runAnonymous(job) : runGlobal(job.code);
        if (!exceeded_) running_.back().value = std::move(value);
    } catch (...) {
        if (exceeded_) return;
        running_.pop_back();
        job.outcome.fail(std::current_exception());
    }
}

void ScriptContext::resolve(quint64 id, const Json& value) {
    calls_.extract(id).mapped().resolve.call({ScriptValue::fromJson(context_.get(), value).get()});
}

void ScriptContext::reject(quint64 id, const QString& message) {
    calls_.extract(id).mapped().reject.call({newError(message).get()});
}

void ScriptContext::runPending() {
    // A script's outcome does not wait for the chains of promises that it left behind.
    do {
        std::erase_if(running_, [this](const Running& script) { return finish(script); });
        if (!JS_IsJobPending(runtime_.get())) return;
        JSContext* failed = nullptr;
        if (JS_ExecutePendingJob(runtime_.get(), &failed) < 0) own(JS_GetException(failed));
    } while (!host_.isStopped() && !exceeded_);
}

bool ScriptContext::finish(const Running& script) const {
    if (exceeded_) return false;
    const JSValue value = script.value.get();
    const int state = JS_PromiseState(context_.get(), value);
    if (state == JS_PROMISE_PENDING) return false;
    script.outcome.completeWith([&] {
        const bool isPromise = state == JS_PROMISE_FULFILLED || state == JS_PROMISE_REJECTED;
        const ScriptValue result =
            own(isPromise ? JS_PromiseResult(context_.get(), value) : JS_DupValue(context_.get(), value));
        if (state == JS_PROMISE_REJECTED) throw result.toError();
        return script.wantsValue ? result.toJson() : Json();
    });
    return true;
}

ScriptValue ScriptContext::runCompiled(std::string_view name) const {
    const auto bytecode = compiledScript(name);
    ScriptValue function = own(JS_ReadObject(context_.get(), bytecode.data(), bytecode.size(), JS_READ_OBJ_BYTECODE));
    return own(JS_EvalFunction(context_.get(), function.release()));
}

ScriptValue ScriptContext::runGlobal(const QString& code) const {
    const QByteArray source = code.toUtf8();
    return own(JS_Eval(context_.get(), source.constData(), source.size(), "<rule>", JS_EVAL_TYPE_GLOBAL));
}

ScriptValue ScriptContext::runAnonymous(const ScriptJob& job) const {
    QStringList names;
    std::vector<ScriptValue> values;
    std::vector<JSValue> arguments;
    for (const auto& [name, value] : job.variables.get_ref<const Json::object_t&>()) {
        names.append(QString::fromStdString(name));
        arguments.push_back(values.emplace_back(ScriptValue::fromJson(context_.get(), value)).get());
    }
    // The line feed ends a comment in the last line.
    return runGlobal(u"(async("_s + names.join(u',') + u")=>{"_s + insertAwaits(job.code) + u"\n})"_s).call(arguments);
}

ScriptContext::Promise ScriptContext::newPromise() const {
    std::array<JSValue, 2> functions{};
    ScriptValue promise = own(JS_NewPromiseCapability(context_.get(), functions.data()));
    return {std::move(promise), own(functions[0]), own(functions[1])};
}

ScriptValue ScriptContext::newError(const QString& message) const {
    ScriptValue error = own(JS_NewError(context_.get()));
    JS_DefinePropertyValueStr(context_.get(), error.get(), "message",
                              ScriptValue::fromJson(context_.get(), message).release(),
                              JS_PROP_WRITABLE | JS_PROP_CONFIGURABLE);
    return error;
}

ScriptValue ScriptContext::send(const ScriptValue& message) {
    Json command = message.toJson();
    Promise call = newPromise();
    ScriptValue promise = std::move(call.promise);
    calls_.emplace(++lastCallId_, std::move(call));
    host_.send(lastCallId_, std::move(command));
    return promise;
}

ScriptValue ScriptContext::print(const ScriptValue& message) {
    Promise printed = newPromise();
    try {
        host_.print(message.toJson());
        printed.resolve.call({});
    } catch (const ScriptError& error) {
        printed.reject.call({newError(errorText(error)).get()});
    }
    return std::move(printed.promise);
}

ScriptValue ScriptContext::loadLibrary(const ScriptValue& name) {
    return runCompiled(name.toJson().get<std::string>());
}

ScriptValue ScriptContext::fillRandom(const ScriptValue& array) {
    size_t offset = 0;
    size_t length = 0;
    size_t capacity = 0;
    const ScriptValue buffer = own(JS_GetTypedArrayBuffer(context_.get(), array.get(), &offset, &length, nullptr));
    uint8_t* const bytes = JS_GetArrayBuffer(context_.get(), &capacity, buffer.get());
    if (!bytes) return own(JS_EXCEPTION);
    std::generate_n(bytes + offset, length,
                    [] { return static_cast<uint8_t>(QRandomGenerator::system()->generate()); });
    return own(JS_DupValue(context_.get(), array.get()));
}

}  // namespace qoru
