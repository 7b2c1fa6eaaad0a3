// Runs before everything else of quorvan.js. Under node the data package lies beside the
// script, wherever node was started.
var Module = typeof Module != 'undefined' ? Module : {};
if (typeof process === 'object' && typeof window === 'undefined' && typeof __dirname === 'string') {
  Module.locateFile = function (path) {
    return require('path').join(__dirname, path);
  };
}
