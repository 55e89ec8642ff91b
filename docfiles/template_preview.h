// The preview of a template file as the template Open dialog shows it: the
// picture the file keeps (template_file.h), drawn on white at its own size,
// beside the dialog's file list.
#pragma once

#include <string>

#include "platform/graphics/port.h"

// The preview of the template file at path drawn into a new port (the
// caller's); null for a file that keeps none, is damaged or is no template
// file. A picture whose frame is larger than the preview area is drawn
// smaller, keeping its proportions.
gfx::Port TemplatePreviewPort(const std::string& path, void* data);
// Gives the layout file open its preview.
void InstallTemplateFilePreview();
