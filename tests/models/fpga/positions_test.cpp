// The master table's reuse: every model whose rows are taken by position from
// Carvik (and from Tresko, Mornet, Lunder and Lunsel) reaches, at every
// position, through its C++ member and through its flat function, the Java
// method of that member's name with that member's number of arguments, called
// on the model's own Java object.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "FpgaTestSupport.h"
#include "MemberTest.h"

namespace {

template <typename M>
struct Position {
    const char* member;
    int arity;
    std::function<void(M&)> call;  // through the C++ member
    std::function<void(M&)> flat;  // through the flat function, the proxy as handle
};

template <typename M>
const std::vector<Position<M>>& positionsOf();

#include "ModelPositions.inc"

using testing_support::CallLog;
using testing_support::sameAsLogged;

// Calls every member of an opened model in declaration order. A call that the
// simulated device refuses (these arguments are distinctive, not sensible)
// has reached the Java method all the same.
template <typename M>
void everyPosition(M& m, size_t expected) {
    const std::vector<Position<M>>& rows = positionsOf<M>();
    ASSERT_EQ(rows.size(), expected);
    for (size_t k = 0; k < rows.size(); ++k) {
        const Position<M>& p = rows[k];
        SCOPED_TRACE(std::to_string(k + 1) + ": " + p.member);
        for (const auto* call : {&p.call, &p.flat}) {
            const int before = CallLog::count(p.member);
            try {
                (*call)(m);
            } catch (const ulvo::JavaException&) {
            }
            EXPECT_EQ(CallLog::count(p.member), before + 1) << (call == &p.flat ? "flat" : "member");
            EXPECT_TRUE(sameAsLogged(CallLog::selfOf(p.member), m.getObject()));
            EXPECT_EQ(fpga::javaArity(p.member), p.arity);
        }
    }
}

// A model opened on device 0, every member called.
template <typename M>
void everyPositionOfOpened(size_t expected) {
    SCOPED_TRACE(typeid(M).name());
    M m(0);
    everyPosition(m, expected);
}

TEST(FpgaPositions, EveryMemberOfEveryTakingModelReachesItsJavaMethod) {
    testing_support::setSimulatedSpectrometers(1);
    Eskeli e(0);
    Carvik c(e);
    everyPosition(c, 99);
    everyPositionOfOpened<Tresko>(105);
    everyPositionOfOpened<Mornet>(99);
    everyPositionOfOpened<Sorvik>(120);
    everyPositionOfOpened<Nubrel>(102);
    everyPositionOfOpened<Lunder>(88);
    everyPositionOfOpened<Lunsel>(90);
    everyPositionOfOpened<Jorvale>(117);
    everyPositionOfOpened<Brisken>(46);
}

// Where a model's order differs from the master table's, its flat functions
// follow its own order and still call the member of their name.
TEST(FpgaPositions, SwappedAndMovedRowsKeepTheirNames) {
    Lunder l(0);
    l.setDirectionBitmask(0x3);
    l.setValueBitmask(0x1);
    BitSet* bits = BitSet_Create();
    Lunder_getValueBits(&l, bits);
    EXPECT_EQ(CallLog::lastMember(), "getValueBits");
    EXPECT_EQ(Lunder_getValueBit(&l, 0), 1);
    EXPECT_EQ(CallLog::lastMember(), "getValueBit");
    BitSet_Destroy(bits);

    Sorvik s(0);
    CharArray buffer;
    buffer.setLength(2 * fpga::kPixels);
    Sorvik_readSpectrum(&s, &buffer);
    EXPECT_EQ(fpga::javaArity("readSpectrum"), 1);
    Sorvik_readSpectrum_1(&s);
    EXPECT_EQ(fpga::javaArity("readSpectrum"), 0);
}

}  // namespace
