// Deciphering a 64 MiB bundle against direct EVP decryption in the same process, building the
// catalogue over 10,000 loose files and an archive of 10,000 entries, a name lookup in it
// against a plain hash-map lookup, and reading every entry of an archive through ZipArchive
// against a bare libzip loop (three times: the _median rows hold its figures). Each prints its ratio
// to the baseline as a counter.
#include "baselib/bundles/Cipher.h"
#include "baselib/files/TFiles.h"
#include "baselib/resources/ZipArchive.h"
#include "baselib/resources/TResourceFunctions.h"
#include "lang/TextCodec.h"
#include "platform/app/Application.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <zip.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <unordered_map>

namespace {

namespace fs = std::filesystem;
const std::vector<uint8_t> kKey = { 1, 2, 3, 4, 5, 6, 7, 8 };

std::vector<uint8_t>& Enciphered()
{
    static std::vector<uint8_t> data = baselib::Cipher::Encrypt(std::vector<uint8_t>(size_t(64) << 20, 0x5A), kKey);
    return data;
}

// Direct EVP decryption of the same bytes; the output buffer is made before the clock starts
// unless freshBuffer asks for it inside.
double RawEvpSeconds(bool freshBuffer)
{
    const auto& in = Enciphered();
    std::vector<uint8_t> out;
    if (!freshBuffer)
        out.resize(in.size() + 16);
    uint8_t key[32] = {}, iv[16] = {};
    const auto t0 = std::chrono::steady_clock::now();
    if (freshBuffer)
        out.resize(in.size() + 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    int n = 0;
    EVP_DecryptUpdate(ctx, out.data(), &n, in.data(), static_cast<int>(in.size()));
    EVP_CIPHER_CTX_free(ctx);
    benchmark::DoNotOptimize(out.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double Seconds(std::chrono::steady_clock::time_point since) { return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count(); }

// The bundle loader deciphers the bytes it read in their own buffer (speed_vs_evp, the target);
// the copying form also pays for a new buffer of 64 MiB, compared with EVP writing into one.
void BM_DecipherBundle64MiB(benchmark::State& state)
{
    const auto& in = Enciphered();
    double ours = 0, copying = 0, raw = 0, rawFresh = 0;
    for (auto _ : state) {
        std::vector<uint8_t> owned(in.begin(), in.end()); // as read from the file, before the clock
        auto t0 = std::chrono::steady_clock::now();
        auto plain = baselib::Cipher::Decrypt(std::move(owned), kKey);
        benchmark::DoNotOptimize(plain.data());
        ours += Seconds(t0);
        t0 = std::chrono::steady_clock::now();
        auto copy = baselib::Cipher::Decrypt(std::span<const uint8_t>(in), kKey);
        benchmark::DoNotOptimize(copy.data());
        copying += Seconds(t0);
        raw += RawEvpSeconds(false);
        rawFresh += RawEvpSeconds(true);
    }
    // Our bytes per second alone: the iteration time also holds the other three runs.
    state.counters["deciphered_bytes_per_second"] = static_cast<double>(state.iterations()) * static_cast<double>(in.size()) / ours;
    state.counters["speed_vs_evp"] = raw / ours; // target: at least 0.8
    state.counters["copying_speed_vs_evp"] = raw / copying;
    state.counters["copying_speed_vs_evp_fresh_buffer"] = rawFresh / copying;
}
BENCHMARK(BM_DecipherBundle64MiB)->Unit(benchmark::kMillisecond)->Iterations(3);

fs::path MakeTree()
{
    static fs::path root;
    if (!root.empty())
        return root;
    root = fs::temp_directory_path() / "morvane_catalogue_bench";
    fs::remove_all(root);
    for (int i = 0; i < 10000; ++i) {
        const fs::path file = root / "sa" / std::string("d").append(std::to_string(i % 100)) / std::string("file").append(std::to_string(i)).append(".txt");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << i;
    }
    fs::create_directories(root / "user");
    int error = 0;
    zip_t* z = zip_open((root / "user" / "big.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    static const char kData[] = "x";
    for (int i = 0; i < 10000; ++i) {
        zip_source_t* src = zip_source_buffer(z, kData, 1, 0);
        zip_file_add(z, ("e/entry" + std::to_string(i) + ".dat").c_str(), src, ZIP_FL_ENC_UTF_8);
    }
    zip_close(z);
    return root;
}

void BuildCatalogue()
{
    const fs::path root = MakeTree();
    platform::Application::SetStreamingAssetsPath(lang::text::DecodeUtf8Lossy((root / "sa").string()));
    platform::Application::SetPersistentDataPath(lang::text::DecodeUtf8Lossy((root / "user").string()));
    baselib::TFiles::ResetForTests();
    baselib::TResourceFunctions::ResetForTests();
    baselib::TResourceFunctions::Init();
}

void BM_BuildCatalogue20000(benchmark::State& state)
{
    MakeTree();
    for (auto _ : state)
        BuildCatalogue();
    state.counters["entries"] = baselib::TResourceFunctions::resourceobjects().Count(); // target: build under 200 ms
}
BENCHMARK(BM_BuildCatalogue20000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CatalogueLookup(benchmark::State& state)
{
    BuildCatalogue();
    std::unordered_map<std::u16string, int> baseline;
    for (int i = 0; i < 10000; ++i)
        baseline[u"entry" + lang::text::WidenAscii(std::to_string(i)) + u".dat"] = i;
    const std::u16string name = u"ENTRY4242.DAT";
    const std::u16string exact = u"entry4242.dat";
    double ours = 0, base = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(baselib::TResourceFunctions::GetLevelFileResource(name));
        auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(baseline.find(exact));
        auto t2 = std::chrono::steady_clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        base += std::chrono::duration<double>(t2 - t1).count();
    }
    // Our lookups alone: the iteration time also holds the baseline's loop.
    state.counters["lookups_per_second"] = static_cast<double>(state.iterations()) * 1000 / ours; // target: at least 10 million
    state.counters["speed_vs_unordered_map"] = base / ours;
}
BENCHMARK(BM_CatalogueLookup);


// Three archives of the read figure: one stored entry of 24 MiB, one deflated entry of 24 MiB,
// and 4,096 deflated entries of 8 KiB.
enum class ArchiveCase { Stored24MiB = 0, Deflated24MiB = 1, Entries4096 = 2 };

fs::path MakeArchive(ArchiveCase which)
{
    static const char* const kNames[] = { "stored.zip", "deflated.zip", "entries.zip" };
    const fs::path path = fs::temp_directory_path() / "morvane_archive_bench" / kNames[static_cast<int>(which)];
    if (fs::exists(path))
        return path;
    fs::create_directories(path.parent_path());
    // Text-like bytes: words from a small vocabulary, so deflate has something to do.
    static const std::vector<uint8_t> data = [] {
        std::vector<uint8_t> bytes;
        std::mt19937 rng(5);
        static const char* const kWords[] = { "tile ", "grass ", "water\n", "stone ", "0.125 ", "tree ", "road ", "x=17 " };
        while (bytes.size() < (size_t(24) << 20))
            for (const char* c = kWords[rng() % 8]; *c; ++c)
                bytes.push_back(static_cast<uint8_t>(*c));
        bytes.resize(size_t(24) << 20);
        return bytes;
    }();
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (which == ArchiveCase::Entries4096) {
        for (int i = 0; i < 4096; ++i) {
            zip_source_t* src = zip_source_buffer(z, data.data() + size_t(i) * 8192, 8192, 0);
            zip_file_add(z, ("e/entry" + std::to_string(i) + ".dat").c_str(), src, ZIP_FL_ENC_UTF_8);
        }
    } else {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        const zip_int64_t index = zip_file_add(z, "big.dat", src, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), which == ArchiveCase::Stored24MiB ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    zip_close(z);
    return path;
}

// The baseline: open, then per entry its size, a fresh buffer of that size left uninitialised
// and one zip_fread.
size_t BareLibzipRead(const fs::path& path)
{
    int error = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
    size_t total = 0;
    const zip_int64_t count = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        const auto buffer = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(st.size));
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        total += static_cast<size_t>(zip_fread(f, buffer.get(), st.size));
        zip_fclose(f);
        benchmark::DoNotOptimize(buffer.get());
    }
    zip_discard(z);
    return total;
}

size_t ZipArchiveRead(const fs::path& path)
{
    size_t total = 0;
    const std::unique_ptr<baselib::ZipArchive> archive = baselib::ZipArchive::Open(lang::text::DecodeUtf8Lossy(path.string()));
    for (const baselib::ZipArchive::Entry& e : archive->Entries()) {
        const std::optional<std::vector<uint8_t>> bytes = archive->Read(e.index);
        total += bytes ? bytes->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    return total;
}

// The thread's processor time (user and system) in seconds: on a shared machine it leaves out
// the time the thread waits for a processor.
double ThreadSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Both loops in each iteration, alternately first, from a warm file cache; each is timed by
// the thread's processor time.
void BM_ArchiveReadEveryEntry(benchmark::State& state, ArchiveCase which)
{
    const fs::path path = MakeArchive(which);
    BareLibzipRead(path);
    double ours = 0, base = 0;
    size_t bytes = 0;
    bool oursFirst = true;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const double t0 = ThreadSeconds();
            if ((k == 0) == oursFirst) {
                bytes = ZipArchiveRead(path);
                ours += ThreadSeconds() - t0;
            } else {
                BareLibzipRead(path);
                base += ThreadSeconds() - t0;
            }
        }
        oursFirst = !oursFirst;
    }
    state.counters["bytes_per_second"] = static_cast<double>(state.iterations()) * static_cast<double>(bytes) / ours;
    state.counters["libzip_ms"] = base * 1e3 / static_cast<double>(state.iterations());
    state.counters["speed_vs_libzip"] = base / ours; // target: at least 0.9
}
BENCHMARK_CAPTURE(BM_ArchiveReadEveryEntry, stored_24MiB, ArchiveCase::Stored24MiB)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK_CAPTURE(BM_ArchiveReadEveryEntry, deflated_24MiB, ArchiveCase::Deflated24MiB)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK_CAPTURE(BM_ArchiveReadEveryEntry, entries_4096_of_8KiB, ArchiveCase::Entries4096)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
