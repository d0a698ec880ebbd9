// Velocity-prediction tables rvpp.plot and kvpp.plot: for every heel and
// speed of run r03, the plot columns across the runs tested at that speed,
// interpolated to the side force that vpp.data asks for at that heel.
#include "hydrosum/tables/frame.hpp"
#include "hydrosum/tables/plot.hpp"
#include "hydrosum/tables/tables.hpp"

#include "lib/interp.hpp"
#include "textio/answers.hpp"
#include "textio/platform.hpp"
#include "textio/run.hpp"
#include "textio/statement.hpp"
#include "textio/units.hpp"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hydrosum {

namespace {

using namespace frame;

constexpr int data_unit = 1;
constexpr std::string_view data_file = "vpp.data";
constexpr int data_header_lines = 2;
// Interpolating needs a segment.
constexpr std::size_t min_pairs = 2;
constexpr std::size_t min_points = 2;

constexpr int reference_run = 4;   // r03: its heels and speeds make the rows
// Speeds of one test-matrix point agree to rounding only.
constexpr float same_speed = 1.0e-6f;
// Standard gravity: side forces in kgf.
constexpr float gravity = 9.80665f;
constexpr float mm_per_m = 1000.0f;
// The largest gather: every case but the first of every run but the first.
constexpr std::size_t max_points = static_cast<std::size_t>(nruns - 1) * (ncases - 1);

constexpr int vpp_preamble_lines = 9;   // the plot preamble and one empty line
constexpr Pieces vpp_units = {
    "  kts  deg  deg  deg  deg", "       m^2       m^2       kgf         m         m",
    "        mm       deg         m       m^2       m^2", "       m^2       m^2       m^2       m^2       m^2",
    "       m^2       m^2     kgf^2"};
// The side force with one decimal, the sinkage in mm with two, the squared
// side force in whole kgf^2.
constexpr std::string_view row_format = "(f5.2,4f5.1,2f10.5,f10.1,2f10.5,f10.2,11f10.5,f10.0,2f10.5)";

// Interpolated against the side force, in the order of the row.
enum Side : std::size_t { yaw_angle, rudder_angle, tab_angle, vertical_centre, longitudinal_centre, side_columns };
constexpr std::array<int, side_columns> side_slots = {yaw, 5, 4, v_clr, l_clr};
// Interpolated against the side force squared.
enum Square : std::size_t {
    ad_inv,
    ad_tot,
    sink,
    trim,
    l_hull,
    s_hull,
    s_total,
    adv_tot,
    adv_hll,
    adv_app,
    adv_fin,
    adv_blb,
    adv_wng,
    adv_rud,
    square_columns
};

// Required side force by heel, in file order.
struct Pairs {
    std::vector<float> heel;
    std::vector<float> side_force;
    std::size_t size() const { return heel.size(); }
    void clear() {
        heel.clear();
        side_force.clear();
    }
};

// vpp.data, read afresh for each table and at each heel, so that the pairs
// follow the file as the user changes it. A pipe, a FIFO or a device gives
// its bytes once: opened again it would be found at its end, or wait for a
// writer. Its pairs are given again for as long as the name leads to it,
// and it is held open meanwhile, so that no other file can be given its
// inode and pass for it.
class VppData {
public:
    VppData() = default;
    VppData(const VppData&) = delete;
    VppData& operator=(const VppData&) = delete;

    // 0 when read: pairs() holds what it gave, two lines discarded, then
    // pairs to the end of the file (a pair cut off there is dropped).
    // Otherwise why it did not open, ENOENT where there is none; pairs()
    // is then empty.
    int read() {
        if (held_) {
            if (textio::file_at(data_file) == held_) return 0;
            release();
        }
        pairs_.clear();
        records_ = 0;
        const textio::OpenResult opened = textio::open(data_unit, data_file, textio::Access::existing);
        if (!opened) return opened.status;
        for (int l = 0; l < data_header_lines; ++l) {
            const textio::Result r = textio::skip_record(data_unit);
            if (!r) end_run_keeping_table(r);
        }
        for (;;) {
            float heel = 0.0f;
            float force = 0.0f;
            const textio::Result r = textio::read_list(data_unit, heel, force);
            if (r.status == textio::Status::end) break;
            if (!r) end_run_keeping_table(r);
            pairs_.heel.push_back(heel);
            pairs_.side_force.push_back(force);
        }
        records_ = textio::Runtime::instance().unit(data_unit).record();
        held_ = textio::read_once(data_unit);
        if (!held_) textio::close(data_unit);
        return 0;
    }
    const Pairs& pairs() const { return pairs_; }
    // The records the last read went through.
    long records() const { return records_; }
    // Lets go of a file whose bytes came once.
    void release() {
        if (held_) textio::close(data_unit);
        held_.reset();
    }

private:
    Pairs pairs_;   // the one copy, also of a file read once
    long records_ = 0;
    std::optional<textio::FileId> held_;
};

// A vpp.data that is there but does not open: the run goes on without the
// tables it would give, and has failed.
void note_refused(std::string_view lost, int status) {
    textio::note_failure(
        textio::Failure(data_unit, std::string(data_file), 0, std::string(lost) + ": " + textio::open_refusal(status))
            .message());
}

// vpp.data gone, emptied or unreadable before a table is done: the table
// stays as written so far and the run ends, as at any failure of a table.
[[noreturn]] void stop_table(std::string_view table, int k, long record, const std::string& why) {
    end_run_keeping_table(textio::Failure(data_unit, std::string(data_file), record,
                                          std::string(table) + " stopped before heel " + std::string(heel_code(k)) +
                                              ": " + why));
}

// The cases of one heel and speed, in run order and case order.
struct Points {
    std::vector<float> side;
    std::vector<float> square;
    std::array<std::vector<float>, side_columns> by_side;
    std::array<std::vector<float>, square_columns> by_square;

    Points() {
        side.reserve(max_points);
        square.reserve(max_points);
        for (auto& c : by_side) c.reserve(max_points);
        for (auto& c : by_square) c.reserve(max_points);
    }
    std::size_t size() const { return side.size(); }
    void clear() {
        side.clear();
        square.clear();
        for (auto& c : by_side) c.clear();
        for (auto& c : by_square) c.clear();
    }
    void add(const Run& run, int i, float sf) {
        const auto s = [&](int slot) { return run.s(i, slot); };
        side.push_back(sf);
        square.push_back(sf * sf);
        for (std::size_t c = 0; c < side_columns; ++c) by_side[c].push_back(s(side_slots[c]));
        const std::array<float, square_columns> values = {
            s(inviscid), s(total), s(6) * mm_per_m, s(7), s(15), s(8), plot_wetted(run, i),
            s(viscous),  s(53),    s(54),           s(55), s(56), s(57), s(58)};
        for (std::size_t c = 0; c < square_columns; ++c) by_square[c].push_back(values[c]);
    }
};

void gather(Store& st, RunClass<full_slots>& cls, int k, float row_speed, Points& points) {
    points.clear();
    const float c2 = st.c(2);
    const float c4 = st.c(4);
    // case 1 of every run and the whole of run 1 stay out
    for (int j = 2; j <= runs(st); ++j) {
        const Run run = cls.run(j, k);
        if (run.n() < 2) continue;
        for (int i = 2; i <= run.n(); ++i) {
            const float v = run.s(i, speed);
            if (!(std::fabs(v - row_speed) < same_speed)) continue;
            const float w = v / c2;   // the full-scale speed
            points.add(run, i, (((0.5f * c4) * (w * w)) * run.s(i, side_force)) / gravity);
        }
    }
}

template <std::size_t N>
std::array<float, N> interpolate(const std::vector<float>& x, const std::array<std::vector<float>, N>& y,
                                 float at) {
    std::array<const float*, N> from;
    std::array<float, N> result{};
    std::array<float*, N> to;
    for (std::size_t c = 0; c < N; ++c) {
        from[c] = y[c].data();
        to[c] = &result[c];
    }
    geom::interp<static_cast<int>(N)>(x.data(), from, static_cast<int>(x.size()), &at, to, 1);
    return result;
}

void vpp_table(Store& st, RunClass<full_slots>& cls, std::string_view name, int stamp_from, VppData& data,
               Points& points) {
    open_output(name);
    PreviousTable previous(name);
    previous.skip(vpp_preamble_lines);
    table_preamble(stamp::at(st, stamp_from), plot_header, vpp_units);
    empty_line();
    for (int k = 1; k <= heels(st); ++k) {
        const Run ref = cls.run(reference_run, k);
        if (ref.n() < 2) continue;
        const float h = ref.s(1, heel);
        if (const int refused = data.read(); refused != 0) stop_table(name, k, 0, textio::open_refusal(refused));
        const Pairs& pairs = data.pairs();
        if (pairs.size() < min_pairs) stop_table(name, k, data.records(), "fewer than two pairs");
        float t = 0.0f;
        geom::interp<1>(pairs.heel.data(), {pairs.side_force.data()}, static_cast<int>(pairs.size()), &h, {&t}, 1);
        const float t2 = t * t;
        for (int m = 2; m <= ref.n(); ++m) {
            const float row_speed = ref.s(m, speed);
            gather(st, cls, k, row_speed, points);
            if (points.size() < min_points) continue;
            const std::array<float, side_columns> a = interpolate(points.side, points.by_side, t);
            const std::array<float, square_columns> q = interpolate(points.square, points.by_square, t2);
            const Ratios ratios = previous.compare(row_speed, ref.s(m, heel), q[ad_inv], q[ad_tot]);
            textio::write(output_unit, row_format, row_speed, ref.s(m, heel), a[yaw_angle], a[rudder_angle],
                          a[tab_angle], q[ad_inv], q[ad_tot], t, a[vertical_centre], a[longitudinal_centre], q[sink],
                          q[trim], q[l_hull], q[s_hull], q[s_total], q[adv_tot], q[adv_hll], q[adv_app], q[adv_fin],
                          q[adv_blb], q[adv_wng], q[adv_rud], t2, ratios.inviscid, ratios.total);
        }
    }
    textio::close(output_unit);
    previous.close();
}

}  // namespace

void tabvpp(Store& st) {
    // the upright set has no table here: its stamp keeps the plot tables' date
    const bool upright = st.ku.flag;
    st.ku.flag = false;
    build_stamps(st, textio::local_date());
    st.ku.flag = upright;

    VppData data;
    Points points;
    // No vpp.data: no table, and nothing to say. One that does not open is
    // said once, and not tried again for class k (no file is held then).
    const auto readable = [&data](std::string_view lost) {
        const int refused = data.read();
        if (refused == 0 || refused == ENOENT) return true;
        note_refused(lost, refused);
        return false;
    };
    if (!readable("no velocity-prediction table written")) return;
    if (data.pairs().size() >= min_pairs && st.r_any) vpp_table(st, st.r, "rvpp.plot", stamp::r, data, points);
    if (!readable("kvpp.plot not written")) return;
    if (data.pairs().size() >= min_pairs && st.k_any) vpp_table(st, st.k, "kvpp.plot", stamp::k, data, points);
    data.release();
}

}  // namespace hydrosum
