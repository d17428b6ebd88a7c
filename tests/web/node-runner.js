// Prepended to the unit tests' runner in the WebAssembly build, run by Node.

// The environment the runner was started with (PONDRITH_SOAK_FRAMES, SDL_AUDIODRIVER),
// as a native program sees it; Emscripten otherwise gives main a fixed one.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});

// Node has no Web Audio, and the single-threaded build cannot run SDL's dummy audio
// driver (which mixes on a thread of its own). SDL's browser audio driver is given a
// device that never asks for samples: the mixer opens, and sounds start, play on and
// are halted as the tests expect, but none is ever heard or advances.
if (typeof globalThis.AudioContext === 'undefined') {
  globalThis.AudioContext = function () {
    this.sampleRate = 44100;
    this.state = 'running';
    this.destination = {};
  };
  globalThis.AudioContext.prototype.createScriptProcessor = function () {
    return { connect: function () {}, disconnect: function () {} };
  };
  globalThis.AudioContext.prototype.resume = function () { return Promise.resolve(); };
  globalThis.AudioContext.prototype.close = function () { return Promise.resolve(); };
}
// SDL's browser audio asks the navigator for a microphone, and its gamepads and
// keyboard look for a page: Node has neither, and these say there is nothing there.
if (typeof globalThis.navigator === 'undefined') globalThis.navigator = {};
if (typeof globalThis.document === 'undefined') {
  globalThis.document = { getElementById: function () { return null; },
                          addEventListener: function () {}, removeEventListener: function () {} };
}
