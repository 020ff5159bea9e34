// The data folder beside the page: each file the build found in data/ (Module['dataFiles'], set
// by the script before this one) is fetched from the server as it is now, so a file replaced
// there is played at the next load. The fetches start as soon as this script runs, beside the
// module's own download; the game starts once every file has come and been decoded by the
// browser: pictures (read back as RGBA rows by ofLoadPixels once their size is found within the
// budget) and MP3s (to samples at 44100 Hz, for ofDecodeMp3). A file that is missing, or that the
// browser cannot decode, is kept without pixels or samples: the game shows an empty picture or
// reports the sound, as on the desktop.
Module['dataPictures'] = {};
Module['dataSounds'] = {};
(function () {
  function decodePicture(bytes) {
    var options = {premultiplyAlpha: 'none', colorSpaceConversion: 'none'};
    return createImageBitmap(new Blob([bytes]), options).then(function (bitmap) {
      return {bitmap: bitmap, pixels: null};
    });
  }
  function decodeSound(bytes) {
    var context = new OfflineAudioContext(1, 1, 44100);
    return context.decodeAudioData(bytes.slice(0)).then(function (buffer) {
      var channels = [];
      for (var channel = 0; channel < buffer.numberOfChannels; ++channel) {
        channels.push(buffer.getChannelData(channel));
      }
      return {bytes: new Uint8Array(bytes), rate: buffer.sampleRate, channels: channels};
    }, function () {
      return {bytes: new Uint8Array(bytes), rate: 0, channels: []};
    });
  }
  function load(name) {
    var path = 'data/' + name;
    // Revalidated with the server, whatever caching headers it sent (see serviceWorker.js).
    return fetch(path, {cache: 'no-cache'})
      .then(function (response) {
        return response.ok ? response.arrayBuffer() : null;
      })
      .then(function (bytes) {
        if (!bytes) return;
        if (/\.(png|jpe?g|gif|bmp|webp)$/i.test(name)) {
          return decodePicture(bytes).then(function (picture) {
            Module['dataPictures'][path] = picture;
          });
        }
        if (/\.mp3$/i.test(name)) {
          return decodeSound(bytes).then(function (sound) {
            Module['dataSounds'][path] = sound;
          });
        }
      })
      .catch(function () {});
  }
  var loaded = Promise.all(Module['dataFiles'].map(load));
  Module['preRun'].push(function () {
    addRunDependency('data');
    loaded.then(function () {
      removeRunDependency('data');
    });
  });
})();
