#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace app {

class ChartPicture;

enum class PictureFormat { Png, Svg };

// The format a file name's extension asks for, when it is one we write.
std::optional<PictureFormat> pictureFormatOf(const QString& fileName);

// Throws std::runtime_error with the text for the user when no picture may
// be written under `fileName`: a symbolic link, anything but a regular file,
// or one of `inputs`, the files the picture shows.
void refuseUnwritablePicture(const QString& fileName, const QStringList& inputs);

// Writes the picture in the format its extension names, whole or not at all
// (see writeFileChecked): a failed write leaves no half-written picture and
// an older file of that name intact, and none of `inputs` is ever replaced.
// A picture that cannot be drawn whole (no memory for it) is not written.
// Throws std::runtime_error with the text for the user.
void savePicture(ChartPicture& picture, const QString& fileName, const QStringList& inputs);

} // namespace app
