// Runs before the program in the page: the data folder on the browser's persistent storage, the
// content's place, and the command line from the page's address ("?autorun&bot&seed=7").
Module['arguments'] = Module['arguments'] || (function() {
  var args = [];
  if (typeof location === 'undefined') return args;
  new URLSearchParams(location.search).forEach(function(value, key) {
    if (!/^[a-z][a-z0-9-]*$/.test(key)) return; // only flag names, never anything else
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  return args;
})();

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  ENV['XDG_DATA_HOME'] = '/data';
  ENV['VELDARO_CONTENT_DIR'] = '/content';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  // The saved folder is read back before the program starts, so the game finds its save.
  addRunDependency('veldaro-storage');
  FS.syncfs(true, function(error) {
    if (error) console.error('[error] the browser storage could not be read: ' + error);
    Module['storageLoaded'] = !error;
    removeRunDependency('veldaro-storage');
  });
});

// Copies the data folder to IndexedDB (the program calls this after each save and at page hide).
// IDBFS writes the changed files in one IndexedDB transaction, so the stored folder is the previous
// copy or the new one, as the files themselves are on a desktop. Never two copies at once: a call
// during a copy makes one more copy after it.
Module['persistStorage'] = function() {
  // A storage that could not be read back is never written: it may hold a save this page did not
  // load.
  if (Module['storageLoaded'] === false) return;
  var s = Module['veldaroStorage'] || (Module['veldaroStorage'] = { busy: false, again: false, synced: 0 });
  if (s.busy) {
    s.again = true;
    return;
  }
  s.busy = true;
  var run = function() {
    FS.syncfs(false, function(error) {
      if (error) console.error('[error] the save could not be copied to the browser storage: ' + error);
      if (s.again) {
        s.again = false;
        run();
        return;
      }
      s.busy = false;
      s.synced++;
    });
  };
  run();
};
