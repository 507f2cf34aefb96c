#pragma once

#include "Platform/ViewKit/LaidOutNode.h"

#include <QByteArray>
#include <QImage>
#include <QSizeF>

class QPainter;

namespace Platform {

// Renderers of a laid-out tree to pictures (ViewTreeJson.h writes it as JSON). Each is a plain function: no
// state, safe on any thread once a QGuiApplication exists (Qt needs it for fonts). Nothing is drawn behind
// the tree except the backgrounds it carries.

// How texts are drawn: as glyphs of their fonts, or as the glyphs' filled outlines (for documents
// read by other programs, which may not have the fonts or shape text differently).
enum class TextDrawing { glyphs, outlines };

// Draws `root` with `painter` in points (the painter's transform maps points to its device).
void paintTree(QPainter& painter, const LaidOutNode& root, TextDrawing drawing = TextDrawing::glyphs);

// An antialiased ARGB image of size x scale pixels (rounded up), transparent where nothing is drawn.
QImage renderImage(const LaidOutNode& root, QSizeF size, double scale);

// The image as PNG bytes (encodePng).
QByteArray renderPng(const LaidOutNode& root, QSizeF size, double scale);

// An SVG document of size points (1 point = 1 SVG user unit). Texts are their glyphs' outlines and
// shapes are paths, so it is crisp at any zoom and every viewer lays it out as the PNG is.
QByteArray renderSvg(const LaidOutNode& root, QSizeF size);

} // namespace Platform
