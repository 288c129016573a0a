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
//
// Proofs: the verifier runs in a worker of the page (Module.proofs below), in
// which this file runs too; there it neither stores, nor plays sound.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (Module.proving) return;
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
  if (typeof document === 'undefined') return;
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

// Level proofs (editor/LevelProver): each in a worker of its own, with an
// instance of the game's module made from the files the page holds already
// (Module.gameFiles, page.js: nothing is downloaded again; the code goes as
// text), which runs the game's `--prove` and sends back its progress lines
// and its result. The game's frames go on meanwhile; ending a proof ends its
// worker.
Module.proofs = (function () {
  if (typeof document === 'undefined' || typeof Worker === 'undefined') return null;
  // The worker's own script.
  function prover() {
    self.onmessage = function (event) {
      var job = event.data;
      var Module = self.Module = {
        proving: true,
        noInitialRun: true,
        print: function (line) {
          if (line.charAt(0) === '{') postMessage({ result: line });
        },
        printErr: function (line) {
          var m = /^progress (\d+) (\d+)$/.exec(line);
          if (m) postMessage({ played: +m[1], budget: +m[2] });
          else console.log('trickshot verifier: ' + line);
        },
        instantiateWasm: function (imports, done) {
          WebAssembly.instantiate(job.wasm, imports).then(function (instance) { done(instance, job.wasm); });
          return {};
        },
        getPreloadedPackage: function () { return job.data; },
        onRuntimeInitialized: function () {
          var level = job.level;
          if (!/^[0-9]{1,3}$/.test(level)) {
            Module.FS.writeFile('/tmp/proof.json', level);
            level = '/tmp/proof.json';
          }
          try {
            Module.callMain(['--prove', level].concat(job.args));
          } catch (error) {
            if (!error || error.name !== 'ExitStatus') console.log('trickshot verifier: ' + error);
          }
          postMessage({ ended: true });
        },
      };
      // The game's script as this worker's own: WebKit lets no worker load the page's blob: URL.
      (0, eval)(job.code);
    };
  }
  var source = null, proofs = {}, next = 1;
  function ended(p) {
    p.ended = true;
    p.worker.terminate();
  }
  return {
    // A proof's id, or 0 when no worker could start.
    start: function (content, level, gun, winOnly, trials) {
      var files = Module.gameFiles;
      if (!files) return 0;
      var worker;
      try {
        source = source || URL.createObjectURL(new Blob(['(' + prover.toString() + ')()'], { type: 'text/javascript' }));
        worker = new Worker(source);
      } catch (error) {
        console.log('trickshot: no worker for the verifier (' + error + ')');
        return 0;
      }
      var id = next++;
      var p = proofs[id] = { worker: worker, played: 0, budget: 0, ended: false, result: '' };
      worker.onmessage = function (event) {
        var m = event.data;
        if ('played' in m) {
          p.played = m.played;
          p.budget = m.budget;
        }
        if (m.result) p.result = m.result;
        if (m.ended) ended(p);
      };
      worker.onerror = function (event) {
        console.log('trickshot: the verifier failed (' + event.message + ')');
        ended(p);
      };
      var args = ['--gun', String(gun), '--content', content];
      if (winOnly) args.push('--win-only');
      if (trials > 0) args.push('--trials', String(trials));
      worker.postMessage({ wasm: files.wasm, data: files.data, code: files.code, level: level, args: args });
      return id;
    },
    get: function (id) { return proofs[id]; },
    end: function (id) {
      var p = proofs[id];
      if (!p) return;
      p.worker.terminate();
      delete proofs[id];
    },
  };
})();

// Typing into a field of the game (engine/TextEntry): an input of the page's
// own over the top of the game, so that a phone shows its keyboard. Its value
// goes to the game as it changes; Enter, OK or leaving the input ends it, and
// so does the game (a tap elsewhere). Its keys are its own, not the game's.
(function () {
  if (typeof document === 'undefined') return;
  var bar = null, input = null;
  function send(ended) {
    Module.ccall('trickshot_text', null, ['string', 'number'], [input.value, ended ? 1 : 0]);
  }
  function make() {
    bar = document.createElement('form');
    bar.id = 'text-entry';
    bar.style.cssText = 'position:fixed;z-index:3;left:50%;transform:translateX(-50%);' +
      'top:calc(8px + env(safe-area-inset-top, 0px));width:min(92vw,460px);box-sizing:border-box;display:flex;gap:8px;' +
      'padding:10px;border-radius:12px;background:#fff3d6;box-shadow:0 6px 20px #0008';
    input = document.createElement('input');
    input.type = 'text';
    input.autocomplete = 'off';
    input.enterKeyHint = 'done';
    input.style.cssText = 'flex:1;min-width:0;font:18px sans-serif;padding:8px;border:2px solid #8a5a00;border-radius:8px;' +
      '-webkit-user-select:text;user-select:text';
    var ok = document.createElement('button');
    ok.textContent = 'OK';
    ok.style.cssText = 'font:bold 18px sans-serif;border:0;border-radius:8px;padding:8px 14px;background:#ffd54a;color:#2a1a00';
    bar.appendChild(input);
    bar.appendChild(ok);
    ['keydown', 'keypress', 'keyup'].forEach(function (kind) {
      input.addEventListener(kind, function (event) { event.stopPropagation(); });
    });
    input.addEventListener('input', function () {
      // Only what the game's fonts draw stays in the field (as the game keeps it).
      var drawn = input.value.replace(/[^\x20-\x7e]/g, '');
      if (drawn !== input.value) input.value = drawn;
      send(false);
    });
    input.addEventListener('blur', function () { if (!bar.hidden) send(true); });
    bar.addEventListener('submit', function (event) {
      event.preventDefault();
      send(true);
    });
    document.body.appendChild(bar);
  }
  Module.askText = function (text, maxBytes) {
    if (!bar) make();
    input.value = text;
    input.maxLength = maxBytes;
    bar.hidden = false;
    bar.style.display = 'flex';
    input.focus();
    // Typing goes on after the name, as it does with a keyboard in a window.
    input.setSelectionRange(text.length, text.length);
  };
  Module.endText = function () {
    if (!bar || bar.hidden) return;
    bar.hidden = true;
    bar.style.display = 'none';
    input.blur();
  };
})();
