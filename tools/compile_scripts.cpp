// compile-scripts OUTPUT SCRIPT...: compiles scripts to QuickJS bytecode and writes the C++ file that
// defines qoru::compiledScript, which finds each one by the stem of its file name.

#include <quickjs.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <sstream>

namespace {

// Appends one if-branch to the function that main opens and closes, and returns false when the
// script cannot be read, compiled or serialized.
bool writeBytecode(JSContext* context, const std::filesystem::path& script, std::ostream& out) {
    std::ostringstream text;
    // Inserting a stream buffer that yields no characters sets the fail bit, so an empty script is
    // refused just like a missing one.
    if (!(text << std::ifstream(script, std::ios::binary).rdbuf())) return false;
    const std::string source = text.str();
    // Compiling only gives a function object to serialize; no script code runs here.
    const JSValue function = JS_Eval(context, source.c_str(), source.size(), script.stem().string().c_str(),
                                     JS_EVAL_TYPE_GLOBAL | JS_EVAL_FLAG_COMPILE_ONLY);
    if (JS_IsException(function)) return false;

    size_t size = 0;
    uint8_t* const bytecode = JS_WriteObject(context, &size, function, JS_WRITE_OBJ_BYTECODE);
    JS_FreeValue(context, function);
    if (!bytecode) return false;
    // Streaming a path adds quotes and escapes, so "a/foo.js" becomes the C++ literal "foo".
    out << "    if (name == " << script.stem() << ") {\n        static const uint8_t bytecode[] = {";
    // Taken as int, because a uint8_t would be printed as a character instead of a number.
    for (const int byte : std::span(bytecode, size)) out << byte << ',';
    out << "};\n        return bytecode;\n    }\n";
    js_free(context, bytecode);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return EXIT_FAILURE;
    JSRuntime* const runtime = JS_NewRuntime();
    JSContext* const context = JS_NewContext(runtime);
    JS_SetStripInfo(runtime, JS_STRIP_DEBUG);

    std::ofstream out(argv[1]);
    out << "#include \"api/script/compiled_scripts.h\"\n\n"
        << "std::span<const uint8_t> qoru::compiledScript(std::string_view name) {\n";
    for (const char* const script : std::span(argv + 2, argv + argc)) {
        if (writeBytecode(context, script, out)) continue;
        std::cerr << "cannot compile " << script << '\n';
        return EXIT_FAILURE;
    }
    // A name that matches no script falls through to an empty span. The flush brings out late
    // write errors before out is tested below.
    out << "    return {};\n}\n" << std::flush;

    JS_FreeContext(context);
    JS_FreeRuntime(runtime);
    return out ? EXIT_SUCCESS : EXIT_FAILURE;
}
