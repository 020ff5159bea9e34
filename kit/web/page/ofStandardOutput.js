// Standard output and error in a browser go to the console. One console message per line (eight a
// frame) holds the page well below its frame rate, so the lines written during one turn of the
// browser's event loop (one frame) leave as one message, each line as it was written.
(function () {
  var pending = [];
  function flush() {
    console.log(pending.join('\n'));
    pending = [];
  }
  Module['print'] = function (line) {
    if (pending.length == 0) queueMicrotask(flush);
    pending.push(line);
  };
  Module['printErr'] = function (line) {
    console.error(line);
  };
})();
