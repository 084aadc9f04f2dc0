// The browser's first WebGL context of a page takes it long to make (the GPU process sets up its
// drawing then): a worker makes a throwaway one while the program and its data download, and the
// program starts once it has, so the game's own context comes at once and holds up no frame.
(function() {
  if (typeof Worker === 'undefined' || typeof OffscreenCanvas === 'undefined') return;
  var warm = function() {
    try {
      var gl = new OffscreenCanvas(1, 1).getContext('webgl');
      if (gl) gl.clear(gl.COLOR_BUFFER_BIT);
    } catch (e) {}
    postMessage(0);
  };
  try {
    var url = URL.createObjectURL(new Blob(['(' + warm.toString() + ')()'],
                                           {type: 'text/javascript'}));
    var worker = new Worker(url), warmed = false, waiting = false;
    URL.revokeObjectURL(url);
    worker.onmessage = worker.onerror = function() {
      worker.terminate();
      warmed = true;
      if (waiting) removeRunDependency('warm-up');
    };
    // Run once the program and its data are in: main waits for the warm-up if it is not done.
    Module['preRun'] = [].concat(Module['preRun'] || [], function() {
      if (warmed) return;
      waiting = true;
      addRunDependency('warm-up');
    });
  } catch (e) {}
})();
