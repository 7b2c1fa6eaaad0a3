// Picture files: read whole into memory for put_image.
#pragma once
#include <string_view>

#include "ui/graphics.h"

// Loads the whole file; every failure is a fatal stop.
Picture load_picture(std::string_view path);
