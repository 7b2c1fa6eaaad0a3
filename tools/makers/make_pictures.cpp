// make_pictures: draws every picture file of the run folder.
//
//   make_pictures OUTPUT_FOLDER
//
// Writes grid0.grd .. grid15.grd, hwall.pic, vwall.pic, cursor.pic, hline.pic,
// vline.pic, mouse0.pic .. mouse330.pic, mouse45.pic .. mouse315.pic, head.pic, name1.pic,
// name2.pic and word.pic.
#include <cstdio>
#include <exception>
#include <string>

#include "make_pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    using namespace pictures;
    try {
        for (int walls = 0; walls < 16; ++walls)
            write_picture(folder + "grid" + std::to_string(walls) + ".grd", grid_picture(walls));
        write_picture(folder + "hwall.pic", north_wall_picture());
        write_picture(folder + "vwall.pic", east_wall_picture());
        write_picture(folder + "cursor.pic", cross_hair_picture());
        write_picture(folder + "hline.pic", east_west_route_picture());
        write_picture(folder + "vline.pic", north_south_route_picture());
        for (int degrees = 0; degrees < 360; degrees += 30)
            write_picture(folder + "mouse" + std::to_string(degrees) + ".pic",
                          mouse_picture(degrees));
        // The four diagonal headings of hosted mice.
        for (int degrees = 45; degrees < 360; degrees += 90)
            write_picture(folder + "mouse" + std::to_string(degrees) + ".pic",
                          mouse_picture(degrees));
        write_picture(folder + "head.pic", head_picture());
        write_picture(folder + "name1.pic", name1_picture());
        write_picture(folder + "name2.pic", name2_picture());
        write_picture(folder + "word.pic", word_picture());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_pictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
