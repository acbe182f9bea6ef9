// Writes, reads and deletes a saved record in the "data" folder of the private data folder.
// The record type gives toJson() and a static fromJson(json, error).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

class DataSaver {
public:
    // Replaces the file whole (temporary file, flush, rename), so a crash mid-save keeps the old one.
    template <class T>
    static void saveData(const T& dataToSave, const std::string& dataFileName) {
        // Any non-ASCII text goes out escaped, so the file stays 7-bit.
        writeText(dataToSave.toJson().dump(4, ' ', true), dataFileName);
    }

    // None when there is no such file, it cannot be read, or it holds no usable record. A file that
    // is there but unusable is moved aside (see setAside) so no later save can destroy it.
    template <class T>
    static std::optional<T> loadData(const std::string& dataFileName) {
        const auto text = readText(dataFileName);
        if (!text) return std::nullopt;
        std::string error;
        const auto json = parseText(*text, error);
        if (!json) {
            setAside(dataFileName, error);
            return std::nullopt;
        }
        auto record = T::fromJson(*json, error);
        if (!record) setAside(dataFileName, error);
        return record;
    }

    static bool deleteData(const std::string& dataFileName);

    // How many saves have failed since the start; the save notice watches it.
    static long failedSaves();

    static std::string pathFor(const std::string& dataFileName);
    static std::string folder();
    static std::string corruptPathFor(const std::string& dataFileName) { return pathFor(dataFileName) + ".corrupt"; }

    // A save is a few kilobytes and two levels deep; anything far beyond is not one of ours, and
    // reading it whole would cost unbounded time and memory.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    static constexpr int kMaxNesting = 16;

    // The JSON of a save's text, or none with `error` saying why it is not one.
    static std::optional<nlohmann::json> parseText(const std::string& text, std::string& error);

private:
    static bool writeText(const std::string& text, const std::string& dataFileName);
    // None when there is no file or it cannot be read; a file too big to be a save is set aside.
    static std::optional<std::string> readText(const std::string& dataFileName);
    static void setAside(const std::string& dataFileName, const std::string& reason);
};
