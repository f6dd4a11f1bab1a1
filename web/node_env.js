// The command-line copy under node: the game reads its settings from the process's
// environment (emscripten's own starts nearly empty), and its assets from the checkout.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  for (const name of Object.keys(process.env)) {
    if (/^(STRIKELINE_|XDG_|HOME$|TMPDIR$)/.test(name)) ENV[name] = process.env[name];
  }
  if (!ENV.STRIKELINE_ASSETS) {
    ENV.STRIKELINE_ASSETS = require("path").resolve(__dirname, "../../assets");
  }
});
