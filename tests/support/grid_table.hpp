// A small geographical model as a generic text table: the tests of the
// import build it, import it and read it back through the calculator.
#pragma once

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace testing_support {

struct GridNode {
    double latitude, longitude, separation;  // degrees, metres
};

// 4 rows by 5 columns from 52° N, 4° E, 0.05 by 0.1 degrees apart, on a gently
// curved surface; rows from the south, each from the west.
inline std::vector<GridNode> GridNodes() {
    std::vector<GridNode> nodes;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            nodes.push_back(
                {52.0 + 0.05 * r, 4.0 + 0.1 * c, 40 + 0.3 * c + 0.2 * r + 0.01 * c * r});
        }
    }
    return nodes;
}

// "code;longitude;latitude;separation" lines of the nodes in a shuffled order.
inline std::string ShuffledTable(std::vector<GridNode> nodes) {
    std::shuffle(nodes.begin(), nodes.end(), std::mt19937(17));
    std::string text;
    char line[128];
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        std::snprintf(line, sizeof line, "P%zu;%.2f;%.2f;%.4f\r\n", i, nodes[i].longitude,
                      nodes[i].latitude, nodes[i].separation);
        text += line;
    }
    return text;
}

}  // namespace testing_support
