// The page around the game: the canvas, the store kept in the browser's storage, one game
// per browser, the first tap's full screen and sound, the turn-your-phone notice, and a
// readable message whenever the game cannot start.
var Strikeline = (function () {
  var notices = ["loading", "fault", "elsewhere", "ended"];
  function show(id) {
    notices.forEach(function (n) {
      document.getElementById(n).classList.toggle("shown", n === id);
    });
  }
  var faulted = false;
  function fault(text) {
    if (faulted) return;
    faulted = true;
    document.getElementById("fault-text").textContent = text;
    show("fault");
  }
  var toastTimer = 0;
  function toast(text) {
    var t = document.getElementById("toast");
    t.textContent = text;
    t.classList.add("shown");
    clearTimeout(toastTimer);
    toastTimer = setTimeout(function () { t.classList.remove("shown"); }, 6000);
  }

  // Upright on a touch screen: the game waits for the phone to be turned.
  function checkShape() {
    var touch = navigator.maxTouchPoints > 0 || "ontouchstart" in window;
    var upright = window.innerHeight > window.innerWidth;
    document.getElementById("turn").classList.toggle("shown", touch && upright);
  }
  window.addEventListener("resize", checkShape);
  window.addEventListener("orientationchange", checkShape);
  checkShape();

  // The page never scrolls, zooms or pulls to refresh under a thumb.
  ["touchmove", "gesturestart", "gesturechange", "dblclick", "contextmenu", "selectstart"].forEach(
    function (type) {
      document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
    });

  // Browsers count a finger lifted (not one put down) as the gesture that may start sound
  // and enter full screen.
  function gesture(e) {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
    var touch = e.type === "touchend" || e.pointerType === "touch";
    var el = document.documentElement;
    if (touch && !document.fullscreenElement && el.requestFullscreen) {
      el.requestFullscreen({ navigationUI: "hide" }).then(function () {
        if (screen.orientation && screen.orientation.lock)
          screen.orientation.lock("landscape").catch(function () {});
      }).catch(function () {});
    }
  }
  document.addEventListener("touchend", gesture, true);
  document.addEventListener("pointerup", gesture, true);

  // The store's folder lives on the browser's own database; every write is copied there.
  var kept = true;
  function notKept(why) {
    if (!kept) return;
    kept = false;
    console.warn("storage: " + why);
    toast("This browser does not keep the game's progress: it will be lost when the page closes.");
  }
  var syncing = false, again = false;
  function sync() {
    if (!kept) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) notKept("the progress could not be written (" + err + ")");
      if (again) { again = false; sync(); }
    });
  }
  function mountStore() {
    addRunDependency("store");
    try {
      FS.mkdir("/data");
      if (typeof indexedDB === "undefined") throw new Error("no IndexedDB");
      FS.mount(IDBFS, {}, "/data");
    } catch (e) {
      notKept(String(e));
      removeRunDependency("store");
      return;
    }
    FS.syncfs(true, function (err) {
      if (err) notKept("the stored progress could not be read (" + err + ")");
      removeRunDependency("store");
    });
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(function () {});
    }
  }

  // One game per browser: two tabs would each write the whole store and the last one would win.
  function holdTheGame() {
    if (!navigator.locks) return;
    addRunDependency("one-tab");
    var held = function () {
      show("loading");
      removeRunDependency("one-tab");
      return new Promise(function () {});  // kept while the page lives
    };
    navigator.locks.request("strikeline-game", { ifAvailable: true }, function (lock) {
      if (lock) return held();
      show("elsewhere");
      navigator.locks.request("strikeline-game", held);
    });
  }

  window.addEventListener("error", function (e) {
    var text = e.message ? String(e.message).replace(/^Uncaught (Error: )?/, "") : "a script failed";
    // The data package's loader reports a failed download in the server's own words.
    if (/\.data\b/.test(text)) text = "the game's data (index.data) could not be downloaded: " + text;
    fault(text);
  });
  window.addEventListener("unhandledrejection", function (e) {
    fault(String(e.reason && e.reason.message || e.reason));
  });

  return {
    show: show, fault: fault, sync: sync, mountStore: mountStore, holdTheGame: holdTheGame,
    syncIdle: function () { return !syncing && !again; },
    kept: function () { return kept; },
  };
})();

// A match named in the address ("?mode=team&seed=3&autoplay&stats"), as on the command line;
// nothing else of the command line reaches the page.
Module.arguments = location.search.slice(1).split("&").filter(function (a) {
  return /^(mode|player|enemy|team|stage|seed)=[0-9a-z,]+$|^(autoplay|stats)$/.test(a);
}).map(function (a) { return "--" + decodeURIComponent(a); });
Module.canvas = document.getElementById("canvas");
Module.print = function (text) { console.log(text); };
Module.printErr = function (text) { console.warn(text); };
Module.setStatus = function (text) {
  if (!text) return;
  var m = text.match(/\((\d+(\.\d+)?)\/(\d+)\)/);
  document.getElementById("loading-text").textContent =
    m ? "Loading… " + Math.round(100 * m[1] / m[3]) + " %" : "Loading…";
};
Module.onAbort = function (what) {
  Strikeline.fault("the game stopped (" + what + ")");
};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Strikeline.holdTheGame();
  Strikeline.mountStore();
});
Module.strikelineFault = Strikeline.fault;
Module.strikelineSync = Strikeline.sync;
Module.strikelineStarted = function () {
  Strikeline.show(null);
  Module.canvas.focus();
};
Module.strikelineEnded = function () { Strikeline.show("ended"); };
