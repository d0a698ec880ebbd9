// A network file and a list of test points given as a FIFO or as a pipe
// named /dev/fd/N (a shell's process substitution): read to their end as
// the regular file is, never waited on for ever.

#include "fixtures.hpp"
#include "sandbox.hpp"
#include "support/pipe_runs.hpp"

#include <gtest/gtest.h>

#include <string>

namespace convert_test {
namespace {

// gridplot, the network reader: 50 x 100 points, more than a pipe holds
// at once, the FIFO's writer waiting for the program to read on.
TEST(PipedInput, NetworkFileIsReadToItsEnd) {
    std::string points;
    for (int k = 0; k < 5000; ++k) points += std::to_string(k) + ".5 -1 0.25\n";
    const std::string network = header(50, 100, "keel") + points + header(1, 1, "last") + "1 2 3\n";
    ASSERT_GT(network.size(), 64u * 1024u);
    GridplotBox box;
    const Outcome o = test_support::expect_pipes_read_as_files(
        box, {"keel.net", network, [](const std::string& name) { return name + "\nkeel.plt\nDemo\n"; }, {"keel.plt"}});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, gridplot_dialogue());
    const std::vector<std::string> plot = test_support::split_lines(box.read("keel.plt").value_or(""));
    ASSERT_EQ(plot.size(), 4u + 5000u + 3u + 2u);
    EXPECT_EQ(plot[2], "ZONE T=\"keel\",");
    EXPECT_EQ(plot[3], "I= 50, J=100");
    EXPECT_EQ(plot[4], "  0.50000000E+00 -0.10000000E+01  0.25000000E+00");
    EXPECT_EQ(plot[5003], "  0.49995000E+04 -0.10000000E+01  0.25000000E+00");
    EXPECT_EQ(plot[5004], "ZONE T=\"last\",");
    EXPECT_EQ(plot[5006], "  0.10000000E+01  0.20000000E+01  0.30000000E+01");
}

// runplan, the reader of test points.
TEST(PipedInput, ListOfTestPointsIsReadToItsEnd) {
    const std::string list = "run  speed  heel  yaw  rudder  tab\n(knots, degrees)\n---\n1 5 0 0 1 2\n2 6 0 0 1 2\n";
    RunplanBox box;
    const Outcome o = test_support::expect_pipes_read_as_files(
        box, {"m.txt", list, [](const std::string& name) { return name + "\nsetmat.f\n"; }, {"setmat.f"}});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "enter name of INPUT *.txt matrix file\n"
                     "enter name of OUTPUT setmat.f *.f test matrix fortran file\n"
                     "\neof reached after reading     2 points\n");
    const std::string setmat = box.read("setmat.f").value_or("");
    EXPECT_NE(setmat.find("      ivhy(iy,ih)= 3\n      vhy( 1,iy,ih)= 0.00\n      vhy( 2,iy,ih)= 5.00\n"
                          "      vhy( 3,iy,ih)= 6.00\n"),
              std::string::npos)
        << setmat;
}

}  // namespace
}  // namespace convert_test
