// The program is compiled while it downloads, and its compiled module is kept for the worker
// that renders the sounds (synth_worker.js), which then needs no download of its own.
Module['instantiateWasm'] = function(imports, receive) {
  Module['tenroomsImports'] = imports;
  var done = function(result) {
    Module['tenroomsWasm'] = result.module;
    receive(result.instance, result.module);
  };
  var whole = function() {
    return fetch(wasmBinaryFile, {credentials: 'same-origin'})
      .then(function(r) { return r.arrayBuffer(); })
      .then(function(bytes) { return WebAssembly.instantiate(bytes, imports); });
  };
  var streamed = typeof WebAssembly.instantiateStreaming === 'function'
    ? WebAssembly.instantiateStreaming(fetch(wasmBinaryFile, {credentials: 'same-origin'}),
                                       imports).catch(whole)
    : whole();
  streamed.then(done, function(e) { abort(e); });
  return {};
};
