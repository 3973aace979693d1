module.exports = require("pako");
