#pragma once

class CDocument;
namespace richtext {
class Document;
}

// The page a stationery document is laid out on, from its page set-up: one
// card without margins while it prints several to a sheet of card stock of
// a known size, else the paper with its margins. The designer and the
// stationery screen show documents on it.
namespace StationeryPage {

// A page too short for its margins gets a height that holds them; a second
// refusal is thrown and leaves the page as it was.
void Apply(richtext::Document &document, const CDocument &page);

} // namespace StationeryPage
