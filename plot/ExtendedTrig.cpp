#include "ExtendedTrig.h"

#include "UInt128.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

namespace plot {

// How the values come out right. The argument is reduced exactly enough, then cos and sin of the
// remainder are evaluated in fixed point of W 64-bit words, then rounded to a 64-bit significand
// if the error bound decides the rounding; if it does not, the whole is done again with twice the
// words, up to sixteen, whose result is taken as it is (the true values are never exactly
// halfway, and one within 2^-1000 of it is not to be expected from any double).
//
// Reduction (Payne and Hanek): x = m 2^e with m an integer below 2^53. With 2/pi = sum b_i 2^-i,
// the bits with i <= e - 2 add multiples of 4 to x 2/pi and drop out of the quadrant and the
// fraction; the product of m with the next 64(W + 3) bits gives x 2/pi mod 4 with
// F = 64(W + 2) - 2 bits of fraction, the bits left off adding less than 2^-(F + 11). The
// fraction f, brought to |f| <= 1/2 by taking the nearest quadrant, is never closer to 0 than
// 2^-62 for a double (the nearest a double comes to a multiple of pi/2 is about 2^-61), so at
// most 128 of its leading bits are zero and W words of it stay significant; the reduction fails
// over to more words if that ever were not so. r = f pi/2 with pi/2 to 64W bits.
//
// Evaluation: t = r^2 in fixed point below 1, then by Horner's rule
//     S(t) = 1 - t/(2.3) (1 - t/(4.5) (1 - ...)),  C(t) = 1 - t/(1.2) (1 - t/(3.4) (1 - ...)),
// sin r = r S(t), cos r = C(t), with terms until the rest is below 2^-(64W + 8) (|t| <= 0.62).
// Each Horner step truncates three times (the factors 1/d, two products), each error at most one
// unit u of the last word, and damps the error carried in by t/d <= 0.31, so S and C are within
// 5u; the innermost steps, where the product of the factors t/d outside them is already below
// 2^-(64(W - 1) + 12), work on the top word alone, and their error of a few units 2^-63 reaches S
// and C damped below 2^-(64W + 10), a small part of u that the bound below has room for; t's own
// error (from r's, below 4u relative) moves them by at most 2u more. With S, C >= 0.7
// the results are within 11u relative, u = 2^-(64W - 1); the result's W words normalised have their
// lowest unit at least 2^-64W relative, so the error stays below 22 of those units: W = 2 gives
// about 2^-123 relative, far below the half unit 2^-65 of the 64-bit result. The rounding is
// decided when the bits below the 64-bit significand are farther than RoundingMargin units
// from halfway; otherwise the next W.

namespace {

// The first 2560 bits of 2/pi after the binary point.
constexpr std::array<std::uint64_t, 40> TwoOverPi{
    0xa2f9836e4e441529, 0xfc2757d1f534ddc0, 0xdb6295993c439041, 0xfe5163abdebbc561,
    0xb7246e3a424dd2e0, 0x06492eea09d1921c, 0xfe1deb1cb129a73e, 0xe88235f52ebb4484,
    0xe99c7026b45f7e41, 0x3991d639835339f4, 0x9c845f8bbdf9283b, 0x1ff897ffde05980f,
    0xef2f118b5a0a6d1f, 0x6d367ecf27cb09b7, 0x4f463f669e5fea2d, 0x7527bac7ebe5f17b,
    0x3d0739f78a5292ea, 0x6bfb5fb11f8d5d08, 0x56033046fc7b6bab, 0xf0cfbc209af4361d,
    0xa9e391615ee61b08, 0x6599855f14a06840, 0x8dffd8804d732731, 0x06061556ca73a8c9,
    0x60e27bc08c6b47c4, 0x19c367cddce8092a, 0x8359c4768b961ca6, 0xddaf44d15719053e,
    0xa5ff07053f7e33e8, 0x32c2de4f98327dbb, 0xc33d26ef6b1e5ef8, 0x9f3a1f35caf27f1d,
    0x87f121907c7c246a, 0xfa6ed5772d30433b, 0x15c614b59d19c3c2, 0xc4ad414d2c5d000c,
    0x467d862d71e39ac6, 0x9b0062337cd2b497, 0xa7b4d55537f63ed7, 0x1810a3fc764d2a9d};

// pi/2 to 1024 bits, one integer bit then the fraction.
constexpr std::array<std::uint64_t, 16> PiOverTwo{
    0xc90fdaa22168c234, 0xc4c6628b80dc1cd1, 0x29024e088a67cc74, 0x020bbea63b139b22,
    0x514a08798e3404dd, 0xef9519b3cd3a431b, 0x302b0a6df25f1437, 0x4fe1356d6d51c245,
    0xe485b576625e7ec6, 0xf44c42e9a637ed6b, 0x0bff5cb6f406b7ed, 0xee386bfb5a899fa5,
    0xae9f24117c4b1fe6, 0x49286651ece45b3d, 0xc2007cb8a163bf05, 0x98da48361c55d39a};

constexpr std::uint64_t TopBit = std::uint64_t{1} << 63;

// A number of N 64-bit words, the lowest first.
template <std::size_t N> using TWords = std::array<std::uint64_t, N>;

// 64 bits of 2/pi: those at positions p + 1 .. p + 64 after the binary point, zero before it.
std::uint64_t TwoOverPiBits(std::int64_t p) {
    auto Word = [](std::int64_t k) -> std::uint64_t {
        return k < 0 ? 0 : TwoOverPi[static_cast<std::size_t>(k)];
    };
    const std::int64_t k = p >= 0 ? p / 64 : -((-p + 63) / 64);
    const int Offset = static_cast<int>(p - k * 64);
    return Offset == 0 ? Word(k) : (Word(k) << Offset) | (Word(k + 1) >> (64 - Offset));
}

// The full product of two numbers of words.
template <std::size_t A, std::size_t B>
constexpr TWords<A + B> MultiplyWords(const TWords<A>& a, const TWords<B>& b) {
    TWords<A + B> P{};
    for (std::size_t i = 0; i < A; ++i) {
        std::uint64_t Carry = 0;
        for (std::size_t j = 0; j < B; ++j) {
            const TUInt128 Term =
                Add(Add(Multiply(a[i], b[j]), TUInt128{0, P[i + j]}), TUInt128{0, Carry});
            P[i + j] = Term.Lo;
            Carry = Term.Hi;
        }
        P[i + B] = Carry;
    }
    return P;
}

// The high W words of a product of two W-word numbers.
template <std::size_t W> constexpr TWords<W> MultiplyHigh(const TWords<W>& a, const TWords<W>& b) {
    const TWords<2 * W> P = MultiplyWords(a, b);
    TWords<W> High{};
    for (std::size_t i = 0; i < W; ++i) {
        High[i] = P[W + i];
    }
    return High;
}

// a / d, truncated, for d below 2^32: 32-bit digits, so that every step divides 64 bits by 32.
template <std::size_t W> constexpr TWords<W> DivideSmall(const TWords<W>& a, std::uint64_t d) {
    TWords<W> q{};
    std::uint64_t Remainder = 0;
    for (std::size_t i = W; i-- > 0;) {
        const std::uint64_t High = (Remainder << 32) | (a[i] >> 32);
        const std::uint64_t qHigh = High / d;
        const std::uint64_t Low = ((High % d) << 32) | (a[i] & 0xFFFFFFFFu);
        q[i] = (qHigh << 32) | (Low / d);
        Remainder = Low % d;
    }
    return q;
}

template <std::size_t W> constexpr TWords<W> SubtractWords(const TWords<W>& a, const TWords<W>& b) {
    TWords<W> d{};
    std::uint64_t Borrow = 0;
    for (std::size_t i = 0; i < W; ++i) {
        const std::uint64_t Step = a[i] - b[i];
        d[i] = Step - Borrow;
        Borrow = (a[i] < b[i] || Step < Borrow) ? 1 : 0;
    }
    return d;
}

template <std::size_t W> int LeadingZeroBits(const TWords<W>& a) {
    for (std::size_t i = W; i-- > 0;) {
        if (a[i] != 0) {
            return static_cast<int>(64 * (W - 1 - i)) + std::countl_zero(a[i]);
        }
    }
    return static_cast<int>(64 * W);
}

// a shifted left (n > 0) or right (n < 0) by |n| bits, into M words, bits beyond dropped.
template <std::size_t M, std::size_t N> TWords<M> Shifted(const TWords<N>& a, int n) {
    TWords<M> r{};
    auto Bit64 = [&](std::int64_t Low) -> std::uint64_t { // bits Low .. Low + 63 of a
        auto Word = [&](std::int64_t k) -> std::uint64_t {
            return k < 0 || k >= static_cast<std::int64_t>(N) ? 0 : a[static_cast<std::size_t>(k)];
        };
        const std::int64_t k = Low >= 0 ? Low / 64 : -((-Low + 63) / 64);
        const int Offset = static_cast<int>(Low - k * 64);
        return Offset == 0 ? Word(k) : (Word(k) >> Offset) | (Word(k + 1) << (64 - Offset));
    };
    for (std::size_t i = 0; i < M; ++i) {
        r[i] = Bit64(static_cast<std::int64_t>(64 * i) - n);
    }
    return r;
}

// A positive number as W words with the top bit set, times 2^Exponent.
template <std::size_t W> struct TFloatWords {
    TWords<W> Significand{};
    std::int64_t Exponent = 0;
};

// The top W words, normalised, of a nonzero N-word number a whose value is a 2^Exponent.
template <std::size_t W, std::size_t N>
TFloatWords<W> Normalised(const TWords<N>& a, std::int64_t Exponent) {
    const int Zeros = LeadingZeroBits(a);
    const int Shift = Zeros - static_cast<int>(64 * (N - W));
    return {Shifted<W>(a, Shift), Exponent - Shift};
}

template <std::size_t W> constexpr TWords<W> One() {
    TWords<W> r{};
    r[W - 1] = TopBit; // 1 in fixed point with one integer bit
    return r;
}

// Horner steps until the series' rest is below 2^-(64W + 8) for t <= 0.62. First is the first
// factor of the denominators' steps: 2 for S (2.3, 4.5, ...), 1 for C (1.2, 3.4, ...).
constexpr int SeriesTerms(std::size_t W, int First) {
    double Term = 1.0;
    double Limit = 1.0;
    for (std::size_t k = 0; k < 64 * W + 8; ++k) {
        Limit /= 2.0;
    }
    int n = 0;
    while (Term >= Limit) {
        ++n;
        const double a = 2.0 * n + First - 2.0;
        Term *= 0.62 / (a * (a + 1.0));
    }
    return n;
}

// 1/d_k for the steps of a series, d_k = a (a + 1), a = 2k + First - 2, in fixed point with no
// integer bit, truncated: made once, so that a step multiplies instead of dividing.
template <std::size_t W, int First> struct TSeriesFactors {
    static constexpr int Terms = SeriesTerms(W, First);
    std::array<TWords<W>, Terms + 1> Reciprocal{};

    constexpr TSeriesFactors() {
        TWords<W> AllOnes{};
        for (std::uint64_t& Word : AllOnes) {
            Word = ~std::uint64_t{0};
        }
        for (int k = 1; k <= Terms; ++k) {
            const auto a = static_cast<std::uint64_t>(2 * k + First - 2);
            Reciprocal[static_cast<std::size_t>(k)] = DivideSmall(AllOnes, a * (a + 1));
        }
    }
};

// How many of the outer steps keep all W words: once the product of their factors t/d_k is below
// 2^-(64(W - 1) + 12), the steps inside them may work on one word, since their error, a few units
// 2^-63, reaches the sum damped below 2^-(64W + 10), a small part of one unit of the last word.
constexpr int WideSteps(std::size_t W, int First) {
    double Damping = 1.0;
    double Limit = 1.0;
    for (std::size_t k = 0; k < 64 * (W - 1) + 12; ++k) {
        Limit /= 2.0;
    }
    int n = 0;
    while (Damping >= Limit) {
        ++n;
        const double a = 2.0 * n + First - 2.0;
        Damping *= 0.62 / (a * (a + 1.0));
    }
    return n;
}

// 1 - t/(d_1) (1 - t/(d_2) (1 - ...)); t below 1 in fixed point with no integer bit, the result
// with one. The innermost steps on the top word of t and of their factors, the rest on all W.
template <std::size_t W, int First> TWords<W> Series(const TWords<W>& t) {
    static constexpr TSeriesFactors<W, First> Factors;
    constexpr int Wide = std::min(WideSteps(W, First), TSeriesFactors<W, First>::Terms);
    const TWords<1> TopOfT{t[W - 1]};
    TWords<1> Inner = One<1>();
    for (int k = Factors.Terms; k > Wide; --k) {
        const TWords<1> Reciprocal{Factors.Reciprocal[static_cast<std::size_t>(k)][W - 1]};
        Inner = SubtractWords(One<1>(), MultiplyHigh(TopOfT, MultiplyHigh(Reciprocal, Inner)));
    }
    TWords<W> Sum{};
    Sum[W - 1] = Inner[0];
    for (int k = Wide; k >= 1; --k) {
        const TWords<W>& Reciprocal = Factors.Reciprocal[static_cast<std::size_t>(k)];
        Sum = SubtractWords(One<W>(), MultiplyHigh(t, MultiplyHigh(Reciprocal, Sum)));
    }
    return Sum;
}

// The remainder of the reduction: |r| = Magnitude, below pi/4, its sign, and the quadrant.
template <std::size_t W> struct TReduced {
    TFloatWords<W> Magnitude;
    bool Negative = false;
    unsigned Quadrant = 0;
};

template <std::size_t W> TWords<W> PiOverTwoWords() {
    TWords<W> r{};
    for (std::size_t i = 0; i < W; ++i) {
        r[W - 1 - i] = PiOverTwo[i];
    }
    return r;
}

// |x| = m 2^e reduced by pi/2 as described above; nothing when the fraction's significant bits
// would fall short of W words, unless Forced.
template <std::size_t W>
std::optional<TReduced<W>> Reduce(std::uint64_t m, std::int64_t e, bool Forced) {
    constexpr std::size_t K = W + 3;
    constexpr std::int64_t F = 64 * (W + 2) - 2;
    const std::int64_t Last = e + F + 64; // position of the window's lowest bit
    TWords<K> Window{};
    for (std::size_t i = 0; i < K; ++i) {
        Window[i] = TwoOverPiBits(Last - 64 * static_cast<std::int64_t>(i + 1));
    }
    const TWords<K + 1> Product = MultiplyWords(TWords<1>{m}, Window);
    // Words 1 .. W + 2: x 2/pi mod 4, two bits of quadrant then F of fraction.
    TWords<W + 2> y{};
    for (std::size_t i = 0; i < W + 2; ++i) {
        y[i] = Product[i + 1];
    }
    unsigned Quadrant = static_cast<unsigned>(y[W + 1] >> 62);
    TWords<W + 2> f = Shifted<W + 2>(y, 2);
    bool Negative = false;
    if ((f[W + 1] & TopBit) != 0) {
        // f >= 1/2: the next quadrant, less 1 - f.
        f = SubtractWords(TWords<W + 2>{}, f);
        Negative = true;
        Quadrant = (Quadrant + 1) & 3u;
    }
    if (LeadingZeroBits(f) > 128 && !Forced) {
        return std::nullopt;
    }
    // f = its words 2^-(64(W + 2)); r = f pi/2, pi/2 with one integer bit.
    const TFloatWords<W> Fraction = Normalised<W>(f, -64 * static_cast<std::int64_t>(W + 2));
    const TWords<2 * W> r = MultiplyWords(Fraction.Significand, PiOverTwoWords<W>());
    return TReduced<W>{
        Normalised<W>(r, Fraction.Exponent - (64 * static_cast<std::int64_t>(W) - 1)), Negative,
        Quadrant};
}

// A double's magnitude as m 2^e, m an integer below 2^53.
struct TIntegerAndExponent {
    std::uint64_t m;
    std::int64_t e;
};

TIntegerAndExponent Decompose(double x) {
    const auto Bits = std::bit_cast<std::uint64_t>(x);
    const auto Biased = static_cast<std::int64_t>((Bits >> 52) & 0x7FF);
    const std::uint64_t Fraction = Bits & ((std::uint64_t{1} << 52) - 1);
    if (Biased == 0) {
        return {Fraction, -1074};
    }
    return {Fraction | (std::uint64_t{1} << 52), Biased - 1075};
}

// A value within the error bound rounded to a 64-bit significand, if the bound decides it (or,
// when Forced, as if it did).
template <std::size_t W>
std::optional<TExtended> Rounded(const TFloatWords<W>& v, bool Negative, bool Forced) {
    // The W - 1 words below the significand.
    const std::span<const std::uint64_t> Below(v.Significand.data(), W - 1);
    if (!Forced && !DecidesRounding(Below)) {
        return std::nullopt;
    }
    std::uint64_t Significand = v.Significand[W - 1];
    std::int64_t Exponent = v.Exponent + 64 * static_cast<std::int64_t>(W - 1);
    if ((Below[W - 2] & TopBit) != 0) {
        ++Significand;
        if (Significand == 0) {
            Significand = TopBit;
            ++Exponent;
        }
    }
    return TExtended::FromParts(Negative, static_cast<std::int32_t>(Exponent), Significand);
}

// Which of the two results a call needs: each is worked out only when asked for.
enum class TWanted : unsigned { Cos = 1, Sin = 2, Both = 3 };

bool Wants(TWanted Wanted, TWanted One) {
    return (static_cast<unsigned>(Wanted) & static_cast<unsigned>(One)) != 0;
}

// cos and sin of |x| = m 2^e with W words, the ones Wanted (the other left at 0), or nothing when
// W words cannot decide a rounding of them.
template <std::size_t W>
std::optional<TCosSin> CosSinWith(TIntegerAndExponent a, bool Reduced, bool Forced,
                                  TWanted Wanted) {
    TReduced<W> r{};
    if (Reduced) {
        const auto Reduction = Reduce<W>(a.m, a.e, Forced);
        if (!Reduction) {
            return std::nullopt;
        }
        r = *Reduction;
    } else {
        // Below the threshold the argument is its own remainder, exactly.
        r.Magnitude = Normalised<W>(TWords<1>{a.m}, a.e);
    }
    // cos(q pi/2 + r) and sin(q pi/2 + r) from cos r and sin r, r's sign applied to sin r: in an
    // even quadrant cos x takes cos r and sin x sin r, in an odd one the other way round.
    const bool Odd = (r.Quadrant & 1u) != 0;
    const bool WantCos = Wants(Wanted, TWanted::Cos);
    const bool WantSin = Wants(Wanted, TWanted::Sin);
    const bool NeedCosR = Odd ? WantSin : WantCos;
    const bool NeedSinR = Odd ? WantCos : WantSin;
    // t = r^2 in fixed point below 1: the square's words times 2^(2 Exponent + 64W).
    const TWords<2 * W> Square = MultiplyWords(r.Magnitude.Significand, r.Magnitude.Significand);
    const std::int64_t Right = -(2 * r.Magnitude.Exponent + 64 * static_cast<std::int64_t>(W));
    const TWords<W> t = Right >= 128 * static_cast<std::int64_t>(W)
                            ? TWords<W>{}
                            : Shifted<W>(Square, static_cast<int>(-Right));
    TFloatWords<W> CosR, SinR;
    if (NeedCosR) {
        CosR = Normalised<W>(Series<W, 1>(t), -(64 * static_cast<std::int64_t>(W) - 1));
    }
    if (NeedSinR) {
        SinR = Normalised<W>(MultiplyWords(r.Magnitude.Significand, Series<W, 2>(t)),
                             r.Magnitude.Exponent - (64 * static_cast<std::int64_t>(W) - 1));
    }
    // The signs by quadrant: cos x is negative in quadrants 1 (-sin r) and 2 (-cos r), sin x in
    // 2 (-sin r) and 3 (-cos r); a negative r turns sin r's sign.
    const bool SinRNegative = r.Negative;
    TCosSin Result{};
    if (WantCos) {
        const bool Negative = r.Quadrant == 1   ? !SinRNegative
                              : r.Quadrant == 3 ? SinRNegative
                                                : r.Quadrant == 2;
        const auto Value = Rounded(Odd ? SinR : CosR, Negative, Forced);
        if (!Value) {
            return std::nullopt;
        }
        Result.Cos = *Value;
    }
    if (WantSin) {
        const bool Negative = r.Quadrant == 0   ? SinRNegative
                              : r.Quadrant == 2 ? !SinRNegative
                                                : r.Quadrant == 3;
        const auto Value = Rounded(Odd ? CosR : SinR, Negative, Forced);
        if (!Value) {
            return std::nullopt;
        }
        Result.Sin = *Value;
    }
    return Result;
}

// From this magnitude on the argument is reduced; below it, under pi/4, it is its own remainder.
constexpr double ReductionThreshold = 0.75;

// The numbers of words tried in turn, each step twice the last.
constexpr std::array<std::size_t, 4> WordSteps{2, 4, 8, 16};

// One step of the cascade for a finite nonzero x, the sign of x applied to sin; nothing when
// Words is no step of it or, unless Forced, when it leaves a rounding undecided.
std::optional<TCosSin> EvaluateInWords(double x, std::size_t Words, bool Forced, TWanted Wanted) {
    const TIntegerAndExponent a = Decompose(x);
    const bool Reduced = std::fabs(x) >= ReductionThreshold;
    std::optional<TCosSin> Result;
    switch (Words) {
    case 2:
        Result = CosSinWith<2>(a, Reduced, Forced, Wanted);
        break;
    case 4:
        Result = CosSinWith<4>(a, Reduced, Forced, Wanted);
        break;
    case 8:
        Result = CosSinWith<8>(a, Reduced, Forced, Wanted);
        break;
    case 16:
        Result = CosSinWith<16>(a, Reduced, Forced, Wanted);
        break;
    default:
        return std::nullopt;
    }
    if (Result && x < 0.0) {
        Result->Sin = -Result->Sin; // cos is even, sin odd
    }
    return Result;
}

// The whole evaluation: zeros and non-finite arguments, then the steps in turn. The last step's
// result is taken as it is: sixteen words leave a rounding undecided with a chance far below
// 2^-900, and their result is right unless the true value lies within about 2^-1000 of halfway.
TCosSin Evaluate(double x, TWanted Wanted) {
    if (x == 0.0) {
        return {TExtended(1), TExtended(x)}; // sin keeps the zero's sign
    }
    if (!(x - x == 0.0)) {
        const double NaN = std::numeric_limits<double>::quiet_NaN();
        return {TExtended(NaN), TExtended(NaN)};
    }
    for (const std::size_t Words : WordSteps) {
        if (const auto Result = EvaluateInWords(x, Words, Words == WordSteps.back(), Wanted)) {
            return *Result;
        }
    }
    return {}; // not reached: the last step is forced
}

} // namespace

bool DecidesRounding(std::span<const std::uint64_t> Below) {
    // Below - halfway, modulo 2^(64n), is Below with its top bit turned over; halfway - Below is
    // that difference negated. Undecided when either is at most RoundingMargin.
    const std::size_t n = Below.size();
    auto Difference = [&](std::size_t i) { return i + 1 == n ? Below[i] ^ TopBit : Below[i]; };
    bool UpperZero = true;
    bool UpperAllOnes = true;
    for (std::size_t i = 1; i < n; ++i) {
        UpperZero = UpperZero && Difference(i) == 0;
        UpperAllOnes = UpperAllOnes && Difference(i) == ~std::uint64_t{0};
    }
    const std::uint64_t Low = Difference(0);
    const bool AboveWithin = UpperZero && Low <= RoundingMargin;
    const bool BelowWithin =
        (UpperZero && Low == 0) || (UpperAllOnes && Low >= ~std::uint64_t{0} - RoundingMargin + 1);
    return !AboveWithin && !BelowWithin;
}

std::optional<TCosSin> CosSinInWords(double x, std::size_t Words) {
    return EvaluateInWords(x, Words, false, TWanted::Both);
}

TCosSin CosSin(double x) {
    return Evaluate(x, TWanted::Both);
}

TExtended Cos(double x) {
    return Evaluate(x, TWanted::Cos).Cos;
}

TExtended Sin(double x) {
    return Evaluate(x, TWanted::Sin).Sin;
}

} // namespace plot
