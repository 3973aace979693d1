// What every rule script finds in its global scope. Rule files call these names, so they never change.
// The engine calls the function below once, before anything else runs.

(function (send, print, loadLibrary, fillRandom) {
    const { defineProperty } = Object;
    const global = globalThis;
    const crypto = { getRandomValues: fillRandom };

    function define(name, value) {
        defineProperty(global, name, { value, writable: true, enumerable: true, configurable: true });
        return value;
    }

    // A library is loaded when its global is first read. It sees a global object of its own, so what
    // scripts have done to `window` or `crypto` by then cannot break it.
    for (const name of ["CryptoJS", "Zlib", "pako", "cheerio"]) {
        defineProperty(global, name, {
            enumerable: true,
            configurable: true,
            get: () => define(name, loadLibrary(name)({ crypto })),
            set: (value) => define(name, value),
        });
    }

    const command = (name) => (first, second) => __Q_MSG([name, first, second]);
    const level = (name) => (...values) => __Q_MSG_CONSOLE([name, ...values]);
    const digest = (algorithm) => (text) => CryptoJS[algorithm](text).toString();

    function post(url, body, headers) {
        headers = { ...headers };
        // Header names go without case, so the author's own "Content-Type" is the one sent.
        if (!Object.keys(headers).some((name) => name.toLowerCase() === "content-type")) {
            const isText = typeof body === "string";
            const isForm = isText && body.includes("=");
            headers["content-type"] = isForm ? "application/x-www-form-urlencoded" : "application/json";
            if (!isText) body = JSON.stringify(body);
        }
        return tools.httpRequest({ url, body, method: "POST", headers });
    }

    const tools = {
        md5Encode: digest("MD5"),
        base64Encode: (text) => CryptoJS.enc.Base64.stringify(CryptoJS.enc.Utf8.parse(text)),
        base64Decode: (text) => CryptoJS.enc.Base64.parse(text).toString(CryptoJS.enc.Utf8),
        sha1Encode: digest("SHA1"),
        sha224Encode: digest("SHA224"),
        sha256Encode: digest("SHA256"),
        sha348Encode: digest("SHA384"),
        sha512Encode: digest("SHA512"),
        ripemd160Encode: digest("RIPEMD160"),
        xpathSelector: command("xpathSelector"),
        cssSelector: command("cssSelector"),
        httpServer: command("httpServer"),
        httpRequest: command("httpRequest"),
        http: { get: (url, headers) => tools.httpRequest({ url, headers: headers ?? {} }), post },
        rsaEncrypt: command("rsaEncrypt"),
        rsaDecrypt: command("rsaDecrypt"),
        rsaEncryptWithPrivate: command("rsaEncryptWithPrivate"),
        rsaDecryptWithPublic: command("rsaDecryptWithPublic"),
        getCache: command("getCache"),
        setCache: command("setCache"),
    };

    global.window = global;
    global.__Q_MSG = send;
    global.__Q_MSG_CONSOLE = print;
    global.crypto = crypto;
    global.console = { log: level("log"), warn: level("warn"), error: level("error") };
    global.tools = tools;
});
