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
        const auto json = nlohmann::json::parse(*text, nullptr, false);
        if (json.is_discarded()) {
            setAside(dataFileName, "it is not valid JSON");
            return std::nullopt;
        }
        std::string error;
        auto record = T::fromJson(json, error);
        if (!record) setAside(dataFileName, error);
        return record;
    }

    static bool deleteData(const std::string& dataFileName);

    static std::string pathFor(const std::string& dataFileName);
    static std::string folder();
    static std::string corruptPathFor(const std::string& dataFileName) { return pathFor(dataFileName) + ".corrupt"; }

private:
    static bool writeText(const std::string& text, const std::string& dataFileName);
    static std::optional<std::string> readText(const std::string& dataFileName);
    static void setAside(const std::string& dataFileName, const std::string& reason);
};
