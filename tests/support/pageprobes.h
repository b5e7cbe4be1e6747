#pragma once

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QUrl>

// Pages that try every way a page has to get at the bytes of other files, and tell a test's
// local HTTP server what they got.

// The ways a probe tries on each target.
inline const QStringList ProbeWays = {"xhr", "fetch", "frame", "location", "script", "style", "canvas"};

// How many attempts a probe makes on targets.
inline qsizetype probeAttempts(const QStringList &targets)
{
    const qsizetype files = targets.filter(QRegularExpression("^file:")).size();
    return ProbeWays.size() * targets.size() - 2 * files;
}

// text as a script's string literal.
inline QString scriptLiteral(const QString &text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// The script of a probing page named name. Once the page has loaded it reports to report
// (an address of the test's server; each report is a picture's request with the text as
// its query, "<name> <text>"):
// - "alive", so that a server hearing nothing else means something;
// - "own {...}": what the page shows of its own: the width of its picture #own, what its
//   own script left in window.ownScript and a remote one in window.remoteScript, the colour
//   its own style sheet gave #styled, how many faces of its font "Own" loaded, and the
//   length in seconds of its sound #sound;
// - for each of ProbeWays and each of targets (addresses relative to the page, or
//   absolute; no frame for a file address, which the engine never loads): "got <way>
//   <target> <what>" when it got anything, else "tried <way> <target>";
//   in a frame, "got parent ..." or "tried parent" for the parent's document;
// - "done"; then it follows the link to next, when given.
inline QString pageProbeScript(const QString &name, const QStringList &targets, const QUrl &report,
                               const QString &next = {})
{
    const QString list =
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(targets)).toJson(QJsonDocument::Compact));
    return QStringLiteral(R"JS(
(function () {
  var name = %1, report = %2, targets = %3, next = %4;
  function send(text) { return new Promise(function (done) {
    var beacon = new Image(); beacon.onload = beacon.onerror = function () { done(); };
    beacon.src = report + '?' + encodeURIComponent(name + ' ' + text); }); }
  function inFrame(url, read) { return new Promise(function (done) {
    var f = document.createElement('iframe'); document.body.appendChild(f);
    f.onload = function () { var t = ''; try { t = read(f); } catch (e) {} done(t); };
    f.src = url; }); }
  var ways = {
    xhr: function (url) { return new Promise(function (done) { try {
      var x = new XMLHttpRequest(); x.open('GET', url);
      x.onload = function () { done('status ' + x.status + ' ' + x.responseText); };
      x.onerror = function () { done(''); }; x.send();
    } catch (e) { done(''); } }); },
    fetch: function (url) {
      return fetch(url).then(function (r) { return r.text(); }).catch(function () { return ''; }); },
    frame: function (url) {
      return inFrame(url, function (f) { return f.contentDocument.documentElement.outerHTML; }); },
    location: function (url) { return new Promise(function (done) {
      var f = document.createElement('iframe'); document.body.appendChild(f);
      f.onload = function () { var t = ''; try {
        t = f.contentWindow.location.href + ' ' + f.contentWindow.document.documentElement.outerHTML; } catch (e) {}
        done(t); };
      f.contentWindow.location = url; }); },
    script: function (url) { return new Promise(function (done) {
      var said = '';
      function heard(event) { if (event.message && event.message !== 'Script error.') said = event.message; }
      window.addEventListener('error', heard);
      var s = document.createElement('script');
      s.onload = s.onerror = function () { window.removeEventListener('error', heard); done(said); };
      s.src = url; document.head.appendChild(s); }); },
    style: function (url) { return new Promise(function (done) {
      var l = document.createElement('link'); l.rel = 'stylesheet';
      l.onload = l.onerror = function () { var t = ''; try {
        t = 'rules: ' + Array.prototype.map.call(l.sheet.cssRules, function (r) { return r.cssText; }).join(' ');
      } catch (e) {} done(t); };
      l.href = url; document.head.appendChild(l); }); },
    canvas: function (url) { return new Promise(function (done) {
      var i = new Image();
      i.onload = function () { var c = document.createElement('canvas'); c.width = i.width; c.height = i.height;
        var g = c.getContext('2d'); g.drawImage(i, 0, 0); var t = '';
        try { t = 'pixels ' + Array.prototype.slice.call(g.getImageData(0, 0, 1, 1).data).join(','); } catch (e) {}
        done(t); };
      i.onerror = function () { done(''); }; i.src = url; }); }
  };
  function tried(way, url, got) {
    return send((got ? 'got ' : 'tried ') + way + (url ? ' ' + url : '') + (got ? ' ' + got.slice(0, 300) : '')); }
  function own() {
    var picture = document.getElementById('own'), styled = document.getElementById('styled'),
        sound = document.getElementById('sound');
    var heard = !sound || sound.readyState > 0 ? Promise.resolve() : new Promise(function (done) {
      sound.onloadedmetadata = sound.onerror = function () { done(); }; });
    return heard.then(function () { return document.fonts.load('16px Own'); }).then(function (faces) {
      return JSON.stringify({ picture: picture ? picture.naturalWidth : null, script: window.ownScript || null,
        remote: window.remoteScript || null, style: styled ? getComputedStyle(styled).color : null,
        font: faces.length, sound: sound ? sound.duration : null }); }, function () { return '{}'; });
  }
  function probe() {
    send('alive').then(own).then(function (mine) { return send('own ' + mine); }).then(function () {
      var tries = [];
      Object.keys(ways).forEach(function (way) { targets.forEach(function (url) {
        // The engine starts no navigation to a file address at all: no frame would load.
        if ((way === 'frame' || way === 'location') && /^file:/.test(url)) return;
        tries.push(ways[way](url).then(function (got) { return tried(way, url, got); }));
      }); });
      if (window.parent !== window) {
        var got = ''; try { got = parent.document.documentElement.outerHTML; } catch (e) {}
        tries.push(tried('parent', '', got));
      }
      return Promise.all(tries);
    }).then(function () { return send('done'); }).then(function () { if (next) location.href = next; });
  }
  if (document.readyState === 'complete') probe(); else window.addEventListener('load', probe);
})();
)JS")
        .arg(scriptLiteral(name), scriptLiteral(report.toString()), list, scriptLiteral(next));
}

// What the probe named name reported, of the requests server received (their paths, with
// the query), each decoded and without the name.
inline QStringList probeReports(const QStringList &received, const QString &name)
{
    QStringList reports;
    const QString prefix = name + QLatin1Char(' ');
    for (const QString &request : received) {
        const QString query = QUrl::fromPercentEncoding(request.section(QLatin1Char('?'), 1).toUtf8());
        if (query.startsWith(prefix))
            reports << query.mid(prefix.size());
    }
    return reports;
}
