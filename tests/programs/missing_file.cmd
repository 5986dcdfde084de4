missing.vor
