#pragma once

// Plan shape records laid out by hand and passed through the design file's
// streams.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FakeSceneServices.h"
#include "foundation/BinaryReader.h"
#include "foundation/BinaryWriter.h"
#include "objects/DesignObject.h"

using RecordBytes = std::vector<uint8_t>;

// Little-endian fields in the order they are added.
class CRecordBytes {
public:
    CRecordBytes& Byte(uint8_t value) {
        m_bytes.push_back(value);
        return *this;
    }
    CRecordBytes& Int(int32_t value) {
        for (int i = 0; i < 4; ++i) {
            m_bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
        }
        return *this;
    }
    CRecordBytes& Double(double value) {
        const auto bits = std::bit_cast<uint64_t>(value);
        for (int i = 0; i < 8; ++i) {
            m_bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        }
        return *this;
    }
    // A stored string: its byte count, then the bytes.
    CRecordBytes& String(const std::string& ascii) {
        Int(static_cast<int32_t>(ascii.size()));
        m_bytes.insert(m_bytes.end(), ascii.begin(), ascii.end());
        return *this;
    }
    CRecordBytes& Zeros(int count) {
        m_bytes.insert(m_bytes.end(), static_cast<std::size_t>(count), 0);
        return *this;
    }
    CRecordBytes& Append(const RecordBytes& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    const RecordBytes& Get() const { return m_bytes; }

private:
    RecordBytes m_bytes;
};

inline RecordBytes WriteShapeRecord(const CDesignObject& object) {
    FILE* file = std::tmpfile();
    CBinaryWriter writer(file);
    EXPECT_EQ(object.Write(writer), S_OK);
    writer.Flush();
    RecordBytes bytes(static_cast<std::size_t>(std::ftell(file)));
    std::rewind(file);
    EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
    return bytes;
}

// What reading one record from the bytes gave, and where it left the reader.
struct ShapeReadOutcome {
    HRESULT result = E_FAIL;
    bool damaged = false;  // the reader's error flag
    int64_t bytesLeft = 0;
};

inline ShapeReadOutcome ReadShapeRecord(CDesignObject& object, const RecordBytes& bytes) {
    FILE* file = std::tmpfile();
    if (!bytes.empty()) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    }
    std::rewind(file);
    CBinaryReader reader(file);
    ShapeReadOutcome outcome;
    outcome.result = object.Read(reader);
    outcome.damaged = reader.HasError();
    outcome.bytesLeft = reader.BytesLeft();
    std::fclose(file);
    return outcome;
}

// The scene of a design file being read, of the version the test sets.
class CVersionedScene : public FakeSceneServices {
public:
    float GetFileVersion() const override { return version; }
    float version = 6.05f;
};
