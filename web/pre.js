// The page's side of the program (runs before it starts): the canvas, the log, the
// content folder, the browser storage behind the data folder, sound after the first
// touch, and what the page's tests read (window.toy).
(function () {
  var toy = (window.toy = { log: [], scene: '', firstFrameMs: null, stopped: false });
  var canvas = document.getElementById('canvas');

  function keep(line) {
    toy.log.push(line);
    if (toy.log.length > 2000) toy.log.shift();
  }
  window.addEventListener('error', function (event) { keep('[error] the page stopped: ' + event.message); });
  Module.canvas = canvas;
  Module.print = function (text) { keep(text); console.log(text); };
  Module.printErr = function (text) { keep(text); console.warn(text); };

  // The game fits itself to the window it is given, as on the desktop; later changes
  // of the page's size reach it as window resizes.
  Module.arguments = (Module.arguments || []).concat([
    '--size', Math.max(1, window.innerWidth) + 'x' + Math.max(1, window.innerHeight)]);

  Module.toyFirstFrame = function () { toy.firstFrameMs = performance.now(); };
  Module.toySceneChanged = function (name) { toy.scene = name; };
  Module.toyStopped = function () { toy.stopped = true; };
  // Where a named object is: [x, y, screen width, screen height] (from the bottom left).
  Module.toyLocate = function (name) {
    var found = Module.ccall('toy_locate', 'string', ['string'], [name]);
    return found ? found.split(' ').map(Number) : null;
  };

  // The data folder lives in memory; it is filled from IndexedDB before the program
  // starts and written back after each save (one write at a time, the last one last).
  var persisting = false, again = false;
  Module.toyPersist = function () {
    if (persisting) { again = true; return; }
    persisting = true;
    FS.syncfs(false, function (error) {
      persisting = false;
      if (error) Module.printErr('[warning] the browser storage could not be written: ' + error);
      if (again) { again = false; Module.toyPersist(); }
    });
  };
  Module.preRun = (Module.preRun || []).concat([function () {
    ENV.TOYCOMPUTER_CONTENT = '/content';
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('toy-data');
    FS.syncfs(true, function (error) {
      if (error) Module.printErr('[warning] the browser storage could not be read: ' + error);
      removeRunDependency('toy-data');
    });
  }]);

  // Browsers start sound suspended until the page is touched.
  function resumeSound() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, true);
  });
})();
