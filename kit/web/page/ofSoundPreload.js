// Sounds: the browser's own decoder turns each packed MP3 into samples while the page loads, at
// 44100 Hz, and they wait for ofDecodeMp3. A file the browser cannot decode is kept without
// samples: the game reports it as it does on the desktop.
Module['noAudioDecoding'] = true;
Module['decodedSounds'] = {};
Module['preloadPlugins'] = (Module['preloadPlugins'] || []).concat({
  'canHandle': function (name) {
    return /\.mp3$/i.test(name);
  },
  'handle': function (bytes, name, onload) {
    var context = new OfflineAudioContext(1, 1, 44100);
    context.decodeAudioData(bytes.slice().buffer)
      .then(function (buffer) {
        var channels = [];
        for (var channel = 0; channel < buffer.numberOfChannels; ++channel) {
          channels.push(buffer.getChannelData(channel));
        }
        Module['decodedSounds'][name] = {rate: buffer.sampleRate, channels: channels};
      }, function () {})
      .then(function () {
        onload(bytes);
      });
  },
});
