// Same-run baselines for reading level archives and map files: libzip inflating every entry of
// an archive held in memory into an uninitialised buffer and simdjson parsing each, and python3
// doing the same with zipfile and json.loads (its garbage collector on, as python runs).
#pragma once

#include "CommandOutput.h"

#include <simdjson.h>
#include <zip.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace benchsupport {

// Inflates and parses every entry; returns the number of bytes parsed (0 on a failure).
inline size_t InflateAndParse(const std::vector<uint8_t>& archive, simdjson::dom::parser& parser)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!zip) {
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        return 0;
    }
    size_t parsed = 0;
    const zip_int64_t entries = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < entries; ++i) {
        zip_stat_t st;
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || st.size == 0)
            continue;
        std::unique_ptr<char[]> buffer(new char[st.size + simdjson::SIMDJSON_PADDING]);
        zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        if (!file)
            continue;
        const zip_int64_t read = zip_fread(file, buffer.get(), st.size);
        zip_fclose(file);
        if (read != static_cast<zip_int64_t>(st.size))
            continue;
        simdjson::dom::element root;
        if (parser.parse(buffer.get(), st.size, false).get(root) == simdjson::SUCCESS)
            parsed += st.size;
    }
    zip_discard(zip);
    zip_error_fini(&error);
    return parsed;
}

// python3's median time in ms over `runs` of: zipfile reading every entry of the archive and
// json.loads of each ("zip"), or json.loads of each given file ("json"). Nothing without python.
inline std::optional<double> PythonMedianMs(const std::string& mode, const std::vector<std::vector<uint8_t>>& files, int runs)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("morvane_python_baseline_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::string args;
    for (size_t i = 0; i < files.size(); ++i) {
        const fs::path p = dir / ("file" + std::to_string(i));
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(files[i].data()), static_cast<std::streamsize>(files[i].size()));
        args += " '" + p.string() + "'";
    }
    std::ofstream(dir / "time.py", std::ios::trunc)
        << "import io, json, statistics, sys, time, zipfile\n"
           "mode, runs, paths = sys.argv[1], int(sys.argv[2]), sys.argv[3:]\n"
           "data = [open(p, 'rb').read() for p in paths]\n"
           "def unzip_and_load():\n"
           "    for d in data:\n"
           "        z = zipfile.ZipFile(io.BytesIO(d))\n"
           "        for i in z.infolist():\n"
           "            b = z.read(i)\n"
           "            if b.strip(): json.loads(b)\n"
           "def load():\n"
           "    for d in data: json.loads(d)\n"
           "f = unzip_and_load if mode == 'zip' else load\n"
           "times = []\n"
           "for _ in range(runs):\n"
           "    t = time.perf_counter(); f(); times.append(time.perf_counter() - t)\n"
           "print(statistics.median(times) * 1000)\n";
    const std::string command = "python3 '" + (dir / "time.py").string() + "' " + mode + " " + std::to_string(runs) + args;
    const std::optional<double> result = FirstNumberPrinted(command);
    std::error_code ec;
    fs::remove_all(dir, ec);
    return result;
}

} // namespace benchsupport
