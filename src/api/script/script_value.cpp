/*
 * Converts values between Json and a QuickJS engine, and turns what a script threw into a C++
 * exception. Going in, containers are built from the inside out, and the finished container takes
 * over the reference to each member. Coming out, one reader walks the value recursively, with a
 * bound on depth and a budget for the number of values. Engine calls that return a value are
 * mostly wrapped in a ScriptValue, whose constructor throws on failure; calls that return a status
 * are checked by hand and lead to takeException.
 */
#include "api/script/script_value.h"

#include <QScopeGuard>

#include <cmath>
#include <span>

namespace qoru {

namespace {

// 2^53 - 1, the end of the range in which neighbouring whole numbers are still distinct doubles.
constexpr double kMaxSafeInteger = 9007199254740991.0;
constexpr int kMaxStackFrames = 10;

/// Room for the bytes of any picture; a sparse array or shared parts could otherwise fill the memory.
constexpr qint64 kMaxValues = qint64{1} << 25;

// JS_GetException clears the pending exception and hands over its reference, which the temporary
// ScriptValue frees once the text has been taken.
ScriptError takeException(JSContext* context) {
    return ScriptValue(context, JS_GetException(context)).toError();
}

void discardException(JSContext* context) {
    JS_FreeValue(context, JS_GetException(context));
}

/// QuickJS encodes a lone surrogate like a character, which is not UTF-8.
void replaceLoneSurrogates(std::string& text) {
    // The lead byte ED covers U+D000 to U+DFFF, and a second byte of A0 or more marks the
    // surrogates among them. A lone U+D83D arrives as ED A0 BD and is replaced, while a Korean
    // syllable such as ED 95 9C stays. The replacement is three bytes long too and holds no ED, so
    // the search can go on at the next byte.
    for (size_t at = text.find('\xED'); at != std::string::npos; at = text.find('\xED', at + 1)) {
        if (static_cast<uint8_t>(text[at + 1]) >= 0xA0) text.replace(at, 3, "\uFFFD");
    }
}

/// Nothing when the value's own conversion throws.
std::optional<std::string> utf8Of(JSContext* context, JSValue value) {
    size_t size = 0;
    // This can run the script's own toString, which may throw. The size is passed along so that
    // text with a null character inside is not cut short.
    const char* const data = JS_ToCStringLen(context, &size, value);
    if (!data) {
        discardException(context);
        return std::nullopt;
    }
    std::string text(data, size);
    JS_FreeCString(context, data);
    replaceLoneSurrogates(text);
    return text;
}

/// The stack of an endless recursion has thousands of lines.
std::string topFrames(const std::string& stack) {
    return QString::fromStdString(stack).section(u'\n', 0, kMaxStackFrames - 1).toStdString();
}

// Serves one conversion. Depth is passed down as an argument, but `room_` is shared by the whole
// tree, so a part that is reachable by two paths is paid for twice.
class JsonReader {
public:
    explicit JsonReader(JSContext* context) : context_(context) {}

    Json read(JSValue value, int depth) {
        if (JS_IsNumber(value)) return number(value);
        if (JS_IsBool(value)) return JS_ToBool(context_, value) != 0;
        // An Error is an object as well, so it has to be caught here, before the object branch
        // would turn it into a map.
        if (JS_IsString(value) || JS_IsError(context_, value)) return text(value);
        if (JS_IsBigInt(context_, value)) return bigInteger(value);
        if (!JS_IsObject(value) || JS_IsFunction(context_, value)) return nullptr;
        // Cycles are not looked for: a value that holds itself just descends until it meets this
        // bound.
        if (depth >= kMaxJsonDepth) throw ScriptError(u"TypeError: the value is circular or nested too deeply"_s);
        return isList(value) ? list(value, depth + 1) : map(value, depth + 1);
    }

private:
    std::string text(JSValue value) const { return utf8Of(context_, value).value_or(""); }

    Json number(JSValue value) const {
        double real = 0;
        JS_ToFloat64(context_, &real, value);
        // 3.0 becomes the integer 3 and 2.5 stays a double. NaN is unequal to itself and infinity
        // exceeds the bound, so neither reaches the cast, which would be undefined for them.
        if (real == std::trunc(real) && std::abs(real) <= kMaxSafeInteger) return static_cast<qint64>(real);
        return real;
    }

    Json bigInteger(JSValue value) const {
        const std::string digits = text(value);
        bool fits = false;
        const qint64 integer = QByteArrayView(digits).toLongLong(&fits);
        // 2^63 is one too large for qint64, so it is returned as the string "9223372036854775808"
        // and keeps its digits.
        return fits ? Json(integer) : Json(digits);
    }

    bool isList(JSValue value) const {
        const int isArray = JS_IsArray(context_, value);
        if (isArray < 0) throw takeException(context_);
        // JS_IsArray is false for typed arrays, which are known by this inherited number instead.
        // An ordinary object with a numeric property of that name is read as a list too.
        return isArray ||
               JS_IsNumber(ScriptValue(context_, JS_GetPropertyStr(context_, value, "BYTES_PER_ELEMENT")).get());
    }

    // Must be called before memory is reserved or members are read: a sparse array can claim a
    // length of 4000000000 while holding nothing, and is refused here at no cost.
    void spend(qint64 values) {
        if (values > room_) throw ScriptError(u"RangeError: the value is too large"_s);
        room_ -= values;
    }

    Json list(JSValue value, int depth) {
        const ScriptValue length(context_, JS_GetPropertyStr(context_, value, "length"));
        uint32_t size = 0;
        if (JS_ToUint32(context_, &size, length.get()) < 0) throw takeException(context_);
        spend(size);
        Json::array_t items;
        items.reserve(size);
        for (uint32_t i = 0; i < size; ++i) {
            // The temporary holds the item's reference until read() returns and frees it before
            // the next item. Holes read as undefined and so become null.
            items.push_back(read(ScriptValue(context_, JS_GetPropertyUint32(context_, value, i)).get(), depth));
        }
        return items;
    }

    Json map(JSValue value, int depth) {
        JSPropertyEnum* table = nullptr;
        uint32_t size = 0;
        // Takes the object's own enumerable properties with string keys; symbol keys and inherited
        // members are left out.
        if (JS_GetOwnPropertyNames(context_, &table, &size, value, JS_GPN_STRING_MASK | JS_GPN_ENUM_ONLY) < 0) {
            throw takeException(context_);
        }
        const std::span properties(table, size);
        // Set up before spend() and the loop, since both can throw, the loop through a getter of
        // the script. The atoms hold references of their own and are freed before the table.
        const auto freeTable = qScopeGuard([&] {
            for (const JSPropertyEnum& property : properties) JS_FreeAtom(context_, property.atom);
            js_free(context_, table);
        });
        spend(size);
        Json object = Json::object();
        for (const JSPropertyEnum& property : properties) {
            const ScriptValue key(context_, JS_AtomToString(context_, property.atom));
            const ScriptValue member(context_, JS_GetProperty(context_, value, property.atom));
            jsonAppendMember(object, text(key.get()), read(member.get(), depth));
        }
        return object;
    }

    JSContext* context_;
    qint64 room_ = kMaxValues;
};

// `convert` must return a reference that the caller owns, because defining the property takes it
// over.
template <typename Items, typename Convert>
ScriptValue arrayOf(JSContext* context, const Items& items, Convert convert) {
    ScriptValue array(context, JS_NewArray(context));
    uint32_t index = 0;
    for (const auto& item : items) {
        JS_DefinePropertyValueUint32(context, array.get(), index++, convert(item), JS_PROP_C_W_E);
    }
    return array;
}

ScriptValue objectOf(JSContext* context, const Json::object_t& members) {
    ScriptValue object(context, JS_NewObject(context));
    for (const auto& [key, member] : members) {
        // Converted before the atom is made: if a nested value throws, there is no atom yet that
        // would leak.
        const JSValue value = ScriptValue::fromJson(context, member).release();
        const JSAtom name = JS_NewAtomLen(context, key.data(), key.size());
        JS_DefinePropertyValue(context, object.get(), name, value, JS_PROP_C_W_E);
        // Defining the property consumes the value but not the name.
        JS_FreeAtom(context, name);
    }
    return object;
}

}  // namespace

// The destructor does not run when a constructor throws. Nothing leaks, as the exception marker
// carries no reference.
ScriptValue::ScriptValue(JSContext* context, JSValue value) : context_(context), value_(value) {
    if (JS_IsException(value)) throw takeException(context);
}

// The former value moves into `other` and is freed when that is destroyed.
ScriptValue& ScriptValue::operator=(ScriptValue&& other) noexcept {
    std::swap(context_, other.context_);
    std::swap(value_, other.value_);
    return *this;
}

ScriptValue ScriptValue::fromJson(JSContext* context, const Json& json) {
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        return {context, JS_NewStringLen(context, text.data(), text.size())};
    }
    if (json.is_boolean()) return {context, JS_NewBool(context, json.get<bool>())};
    // Integers go through double as well, so 9007199254740993 reaches the script as
    // 9007199254740992.
    if (json.is_number()) return {context, JS_NewFloat64(context, json.get<double>())};
    if (json.is_object()) return objectOf(context, json.get_ref<const Json::object_t&>());
    if (json.is_array()) {
        return arrayOf(context, json, [&](const Json& item) { return fromJson(context, item).release(); });
    }
    if (json.is_binary()) {
        return arrayOf(context, json.get_binary(), [&](uint8_t byte) { return JS_NewInt32(context, byte); });
    }
    return {context, JS_UNDEFINED};
}

Json ScriptValue::toJson() const {
    return JsonReader(context_).read(value_, 0);
}

ScriptError ScriptValue::toError() const {
    std::string text = utf8Of(context_, value_).value_or("Error");
    if (JS_IsError(context_, value_)) {
        // Kept as a plain JSValue on purpose. A ScriptValue would throw if the getter of `stack`
        // failed, and takeException would lead straight back here.
        const JSValue stack = JS_GetPropertyStr(context_, value_, "stack");
        if (JS_IsException(stack)) discardException(context_);
        if (JS_IsString(stack)) text += '\n' + topFrames(utf8Of(context_, stack).value_or(""));
        JS_FreeValue(context_, stack);
    }
    return ScriptError(trimRight(QString::fromStdString(text)));
}

// JS_Call only borrows the arguments, so the caller still has to free them. An exception in the
// function leaves as ScriptError through the constructor.
ScriptValue ScriptValue::call(std::vector<JSValue> arguments) const {
    return {context_, JS_Call(context_, value_, JS_UNDEFINED, static_cast<int>(arguments.size()), arguments.data())};
}

}  // namespace qoru
