module.exports = require("zlibjs/bin/unzip.min.js").Zlib;
