#pragma once

#include <quickjs.h>

#include <utility>

#include "api/script/script_error.h"
#include "utils/json.h"

namespace qoru {

/// Owns one reference to a value of a QuickJS context, which must outlive it.
class ScriptValue {
public:
    /// Takes over what a QuickJS call returned; throws the context's ScriptError when the call failed.
    ScriptValue(JSContext* context, JSValue value);
    ScriptValue(ScriptValue&& other) noexcept : context_(other.context_), value_(other.release()) {}
    ScriptValue& operator=(ScriptValue&& other) noexcept;
    ~ScriptValue() { JS_FreeValue(context_, value_); }

    /// Null becomes undefined, and binary data an array of numbers.
    static ScriptValue fromJson(JSContext* context, const Json& json);

    /// Undefined, functions and symbols become null, whole numbers integers, typed arrays lists, and an
    /// Error its text. Throws ScriptError for a value that holds itself or is too large.
    Json toJson() const;

    /// This value as something that a script threw.
    ScriptError toError() const;

    ScriptValue call(std::vector<JSValue> arguments) const;

    JSValue get() const { return value_; }
    JSValue release() { return std::exchange(value_, JS_UNDEFINED); }

private:
    JSContext* context_;
    JSValue value_;
};

}  // namespace qoru
