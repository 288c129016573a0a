// The browser side of the engine layer's back-ends, run before the game starts.
//
// Storage: the data folder is /persist, kept in IndexedDB through IDBFS. It is
// read in before main() runs; after each write of the save file the engine
// calls Module.persistData(), which copies what changed back to IndexedDB in
// the background; Module.persisting tells whether a copy is still under way.
//
// Sound: browsers start a page's audio only from a touch, click or key, so the
// first of these resumes the audio context that SDL opened. Leaving the page
// suspends it; coming back resumes it.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.TRICKSHOT_DATA_DIR = '/persist';
  FS.mkdir('/persist');
  FS.mount(IDBFS, {}, '/persist');
  addRunDependency('persist');
  FS.syncfs(true, function (err) {
    if (err) console.warn('trickshot: the stored progress cannot be read (' + err + ')');
    removeRunDependency('persist');
  });
});

Module.persisting = false;  // true from a call of persistData() until IndexedDB holds the result
// A copy that IndexedDB refuses (its quota, a write that throws) is told to the
// game, which shows the player that progress could not be saved; the next
// change copies again, and a copy that then succeeds is told too.
Module.persistData = (function () {
  var again = false, refused = false;
  function report(err) {
    if (!err && !refused) return;
    refused = !!err;
    if (err) console.warn('trickshot: the progress cannot be stored (' + err + ')');
    Module.ccall('trickshot_stored', null, ['number', 'string'], [err ? 0 : 1, err ? String(err) : '']);
  }
  function done(err) {
    report(err);
    if (again) {
      again = false;
      run();
    } else {
      Module.persisting = false;
    }
  }
  function run() {
    try {
      FS.syncfs(false, done);
    } catch (err) {
      done(err);
    }
  }
  return function () {
    if (Module.persisting) {
      again = true;  // one more copy once this one is done
    } else {
      Module.persisting = true;
      run();
    }
  };
})();

// Progress that travels: the save file offered as a download, and a file the
// player chooses copied in for the game to import (see engine::page).
Module.offerDownload = function (path, name) {
  try {
    var url = URL.createObjectURL(new Blob([FS.readFile(path)], { type: 'application/octet-stream' }));
    var link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    return true;
  } catch (err) {
    console.warn('trickshot: ' + path + ' cannot be offered (' + err + ')');
    return false;
  }
};
Module.chooseFile = function (into) {
  var input = document.createElement('input');
  input.type = 'file';
  input.accept = '.kys,application/octet-stream';
  input.addEventListener('change', function () {
    var file = input.files && input.files[0];
    if (!file) return;
    file.arrayBuffer().then(function (bytes) {
      FS.writeFile(into, new Uint8Array(bytes));
      Module._trickshot_file_chosen();
    });
  });
  input.click();
};

(function () {
  var kinds = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  function context() { return Module.SDL2 && Module.SDL2.audioContext; }
  function listen(on) {
    kinds.forEach(function (kind) {
      if (on) document.addEventListener(kind, unlock, true);
      else document.removeEventListener(kind, unlock, true);
    });
  }
  function unlock() {
    var c = context();
    if (!c || document.hidden) return;
    if (c.state === 'running') return listen(false);
    c.resume().then(function () {
      if (c.state === 'running') listen(false);
    });
  }
  listen(true);
  Module.unlockSound = unlock;
  // A page left in the background stays silent (browsers play on otherwise);
  // back in front, the sound resumes, or waits for the next touch.
  document.addEventListener('visibilitychange', function () {
    var c = context();
    if (!c) return;
    if (!document.hidden) return unlock();
    listen(true);
    c.suspend();
  });
})();
