// Writes the bundled sample model from a table of "latitude longitude
// separation" lines (degrees, metres; rows south to north, each row west to
// east; "#" starts a comment line) through the Cardelle writer calls, as the
// import program does for a geographical model.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cardelle.h"

namespace {

// The table holds degrees, while the writer is given every angle in radians: the extent, the
// spacings and the points alike.
constexpr double kRadiansPerDegree = std::numbers::pi / 180;

struct Node {
    double latitude, longitude, separation;  // degrees, metres
};

// Keeps the nodes in file order, which WriteModel relies on to find the rows. A line that does not
// begin with three numbers is dropped without a message, and anything after the third number is
// ignored.
std::vector<Node> ReadTable(const char* path) {
    std::vector<Node> nodes;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        Node node;
        if (std::istringstream(line) >> node.latitude >> node.longitude >> node.separation) {
            nodes.push_back(node);
        }
    }
    return nodes;
}

// Points in the writer's layout: 4 doubles per point, point 0 unused.
std::vector<double> PointTable(const std::vector<Node>& nodes) {
    // One point more than there are nodes, so that node k - 1 becomes point k: the first node
    // fills elements 4 to 6. Longitude comes first as the x value, and the fourth double of each
    // point stays 0.
    std::vector<double> points(4 * (nodes.size() + 1), 0.0);
    for (std::size_t k = 1; k <= nodes.size(); ++k) {
        points[4 * k] = nodes[k - 1].longitude * kRadiansPerDegree;
        points[4 * k + 1] = nodes[k - 1].latitude * kRadiansPerDegree;
        points[4 * k + 2] = nodes[k - 1].separation;
    }
    return points;
}

// The grid's shape is not in the table but follows from its order. The nodes that share the first
// latitude make up one row, so latitudes 50, 50, 50, 51, 51, 51 give 3 columns and 6 / 3 = 2 rows.
// The spacings are then the steps from the first node to its neighbour and to the start of the
// second row.
int WriteModel(const char* output, const std::vector<Node>& nodes) {
    const Node& first = nodes.front();
    const Node& last = nodes.back();
    int32_t n = static_cast<int32_t>(nodes.size());
    int32_t columns = 1;
    while (columns < n && nodes[columns].latitude == first.latitude) ++columns;
    double spacingX = (nodes[1].longitude - first.longitude) * kRadiansPerDegree;
    double spacingY = (nodes[columns].latitude - first.latitude) * kRadiansPerDegree;
    double low = first.separation, high = first.separation;
    for (const Node& node : nodes) {
        low = std::fmin(low, node.separation);
        high = std::fmax(high, node.separation);
    }
    // A base value midway between the extremes keeps the scaled differences small. Separations
    // from 40.2 to 47.5 give round(43.85) = 44, so the highest lies 3500 millimetres above the
    // base.
    double offset = std::round((low + high) / 2);
    std::vector<double> points = PointTable(nodes);
    const int16_t geographical = 1, millimetres = 1;
    WriteHeaderFileUDM(output);
    WriteBodyFileUDM(output, geographical, n);
    WriteCoordTypeFileUDM(output, geographical, millimetres, first.longitude * kRadiansPerDegree,
                          first.latitude * kRadiansPerDegree, last.longitude * kRadiansPerDegree,
                          last.latitude * kRadiansPerDegree, spacingX, spacingY, offset,
                          n / columns, n, "GRS 1980", 6378137.0, 1 / 298.257222101);
    return WritePtsFileUDM(output, points.data(), n, offset);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_sample_model TABLE OUTPUT.UDM\n";
        return 2;
    }
    std::vector<Node> nodes = ReadTable(argv[1]);
    // Two rows of two nodes are the smallest grid. A file that cannot be opened yields no nodes
    // and ends here too.
    if (nodes.size() < 4) {
        std::cerr << "make_sample_model: " << argv[1] << " holds no grid\n";
        return 1;
    }
    if (int result = WriteModel(argv[2], nodes); result != CARDELLE_OK) {
        std::cerr << "make_sample_model: writing " << argv[2] << " failed (" << result << ")\n";
        return 1;
    }
    return 0;
}
