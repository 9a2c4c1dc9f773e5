#pragma once

#include <QString>

#include <optional>

namespace app {

class ChartPicture;

enum class PictureFormat { Png, Svg };

// The format a file name's extension asks for, when it is one we write.
std::optional<PictureFormat> pictureFormatOf(const QString& fileName);

// Writes the picture in the format its extension names. The file is written
// under a temporary name in the same folder and takes the final name only once
// complete, so a failed write leaves no half-written picture and an older file
// of that name intact. Throws std::runtime_error with the text for the user.
void savePicture(ChartPicture& picture, const QString& fileName);

} // namespace app
